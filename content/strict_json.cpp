/*
 * Turns a file into checked values in three steps: ReadTextFile gives the text, ParseJson the
 * document, and a StrictObject reads the fields of one object in it. They share one DataErrors,
 * which keeps the first message, so a caller can read many fields and test for failure once at the
 * end. A StrictObject refers to the json and the errors without owning them, so both must outlive
 * it. Finish comes after the getters and SkipComments, since it judges by the keys they have
 * marked.
 */
#include "content/strict_json.h"

#include "content/json_document_builder.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace content {
namespace {

// Static, so that the getters can return a reference to it. It is a json null: a loop over it runs
// zero times, and a StrictObject made from it reads nothing.
const nlohmann::json& EmptyJson() {
    static const nlohmann::json empty;
    return empty;
}

std::string KindOf(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    // Tested before is_number, which is true for integers as well: 5 is called "an integer" and
    // 5.5 "a number".
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

void DataErrors::Fail(const std::string& field, const std::string& what) {
    // A non-empty message is the failure flag. The text built below has at least a colon in it, so
    // one call is enough to set it.
    if (failed()) return;
    const std::string message =
        field.empty() ? fmt::format("{}: {}", file_, what) : fmt::format("{}: {}: {}", file_, field, what);
    // Keys and values come from the file: a line break or control byte in them must not split the line.
    for (unsigned char c : message) {
        // The loop variable is unsigned so that UTF-8 bytes from 0x80 up are copied as they are;
        // as negative chars they would count as below 0x20. A line feed becomes \x0a.
        if (c < 0x20 || c == 0x7f)
            message_ += fmt::format("\\x{:02x}", c);
        else
            message_ += static_cast<char>(c);
    }
}

std::string Quoted(const std::string& value) {
    constexpr size_t kShown = 40;
    if (value.size() <= kShown) return "\"" + value + "\"";
    return "\"" + value.substr(0, kShown) + "\"...";
}

StrictObject::StrictObject(const nlohmann::json& value, std::string path, DataErrors& errors)
    : value_(value), path_(std::move(path)), errors_(errors), isObject_(value.is_object()) {
    // Reported once, here. Later getters find isObject_ false and return their fallbacks without
    // another message.
    if (!isObject_) errors_.Fail(path_, "must be an object, not " + KindOf(value));
}

std::string StrictObject::FieldPath(const char* key) const {
    return path_.empty() ? std::string(key) : path_ + "." + key;
}

// Does not mark the key as seen, so a field tested here and never read is still reported by
// Finish.
bool StrictObject::Has(const char* key) const {
    return isObject_ && value_.contains(key);
}

const nlohmann::json* StrictObject::Field(const char* key, bool required) {
    // Marked before the lookup, so a field of the wrong kind counts as known too. A key whose
    // value is null is found, not missing, and then fails the getter's check of its kind.
    seen_.insert(key);
    if (!isObject_) return nullptr;
    auto it = value_.find(key);
    if (it == value_.end()) {
        if (required) errors_.Fail(FieldPath(key), "is missing");
        return nullptr;
    }
    return &*it;
}

std::string StrictObject::String(const char* key, bool required, const std::string& fallback) {
    const auto* v = Field(key, required);
    if (!v) return fallback;
    if (!v->is_string()) {
        errors_.Fail(FieldPath(key), "must be a string, not " + KindOf(*v));
        return fallback;
    }
    return v->get<std::string>();
}

int StrictObject::Int(const char* key, int min, int max, bool required, int fallback) {
    const auto* v = Field(key, required);
    if (!v) return fallback;
    if (!v->is_number_integer() && !v->is_number_unsigned()) {
        errors_.Fail(FieldPath(key), "must be a whole number, not " + KindOf(*v));
        return fallback;
    }
    // An unsigned value is capped at 2^62 before the cast, which would otherwise turn
    // 18446744073709551615 into -1 and might let it pass the range. The cap is still far above
    // what an int limit can be.
    const long long n =
        v->is_number_unsigned()
            ? static_cast<long long>(std::min<unsigned long long>(v->get<unsigned long long>(), 1ull << 62))
            : v->get<long long>();
    if (n < min || n > max) {
        errors_.Fail(FieldPath(key), fmt::format("must be between {} and {} (is {})", min, max, n));
        return fallback;
    }
    return static_cast<int>(n);
}

float StrictObject::Float(const char* key, float min, float max, bool required, float fallback) {
    const auto* v = Field(key, required);
    if (!v) return fallback;
    if (!v->is_number()) {
        errors_.Fail(FieldPath(key), "must be a number, not " + KindOf(*v));
        return fallback;
    }
    const double d = v->get<double>();
    // NaN compares false with both limits, so it needs the isfinite test. The range is checked on
    // the double, before it is narrowed.
    if (!std::isfinite(d) || d < min || d > max) {
        errors_.Fail(FieldPath(key), fmt::format("must be between {} and {} (is {})", min, max, d));
        return fallback;
    }
    return static_cast<float>(d);
}

bool StrictObject::Bool(const char* key, bool required, bool fallback) {
    const auto* v = Field(key, required);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        errors_.Fail(FieldPath(key), "must be true or false, not " + KindOf(*v));
        return fallback;
    }
    return v->get<bool>();
}

std::vector<float> StrictObject::Numbers(const char* key, size_t count, float low, float high,
                                         bool required) {
    const auto* v = Field(key, required);
    if (!v) return {};
    // The result is the full list or an empty one, never a part. An optional field that is absent
    // gives an empty list as well, without an error.
    if (!v->is_array() || v->size() != count) {
        errors_.Fail(FieldPath(key), fmt::format("must be a list of {} numbers", count));
        return {};
    }
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) {
        const auto& item = (*v)[i];
        const std::string where = fmt::format("{}[{}]", FieldPath(key), i);
        if (!item.is_number()) {
            errors_.Fail(where, "must be a number, not " + KindOf(item));
            return {};
        }
        const double d = item.get<double>();
        if (!std::isfinite(d) || d < low || d > high) {
            errors_.Fail(where, fmt::format("must be between {} and {} (is {})", low, high, d));
            return {};
        }
        out.push_back(static_cast<float>(d));
    }
    return out;
}

std::vector<float> StrictObject::Range(const char* key, float low, float high, bool required) {
    auto pair = Numbers(key, 2, low, high, required);
    // An empty pair from a missing or faulty field skips this test and is returned as it is. Equal
    // ends pass: [2, 2] is accepted and [3, 2] is reported.
    if (pair.size() == 2 && pair[0] > pair[1]) {
        errors_.Fail(FieldPath(key), fmt::format("minimum {} is above maximum {}", pair[0], pair[1]));
        return {};
    }
    return pair;
}

const nlohmann::json& StrictObject::Array(const char* key) {
    const auto* v = Field(key, true);
    if (!v) return EmptyJson();
    if (!v->is_array()) {
        errors_.Fail(FieldPath(key), "must be a list, not " + KindOf(*v));
        return EmptyJson();
    }
    return *v;
}

const nlohmann::json& StrictObject::Object(const char* key) {
    const auto* v = Field(key, true);
    // The kind is not checked here: the nested StrictObject does that and names its own path.
    return v ? *v : EmptyJson();
}

void StrictObject::SkipComments() {
    if (!isObject_) return;
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!it.key().empty() && it.key()[0] == '_') seen_.insert(it.key());
}

void StrictObject::Finish() {
    if (!isObject_) return;
    // The json library keeps an object's keys sorted, so with several unknown fields the first in
    // key order is named, not the first in the file.
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        if (!seen_.count(it.key())) {
            errors_.Fail(FieldPath(it.key().c_str()), "is not a known field");
            return;
        }
    }
}

std::optional<nlohmann::json> ParseJson(const std::string& text, DataErrors& errors) {
    JsonDocumentBuilder builder(text);
    // Caught as well as reported through the builder: a bad file is a message, never an exception out of
    // start-up.
    try {
        // The builder assembles the document while the parser runs and can stop it early, in which
        // case sax_parse returns false. The document is moved out, not copied.
        if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.document());
    } catch (const nlohmann::json::exception& e) {
        errors.Fail("", fmt::format("is not valid json ({})", e.what()));
        return std::nullopt;
    }
    errors.Fail(builder.field(), builder.failed() ? builder.reason() : "is not valid json");
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, DataErrors& errors) {
    // With an error code, is_directory returns false instead of throwing on a path it can't
    // examine; the open below then reports it.
    std::error_code ec;
    // A folder opens as a stream on Linux and reads as nothing; say what it is instead of "not json".
    if (std::filesystem::is_directory(path, ec)) {
        errors.Fail("", "cannot be read (" + path + " is a folder)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Fail("", "cannot be read (" + path + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it comes back as an empty string
    // and is left to the parser.
    text << in.rdbuf();
    if (in.bad()) {
        errors.Fail("", "cannot be read (" + path + ")");
        return std::nullopt;
    }
    return text.str();
}

}  // namespace content
