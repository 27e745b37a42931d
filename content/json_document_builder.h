#pragma once
// Builds a json document from the parser's events, refusing what nlohmann would accept silently or throw
// on: a key given twice in one object, a number beyond a double, nesting deeper than any table needs. Every
// refusal names the field it happened in ("levels[2].arena.radius").
#include <nlohmann/json.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace content {

class JsonDocumentBuilder {
public:
    using json = nlohmann::json;
    static constexpr size_t kMaxDepth = 64;

    // `text` is the whole document, so positions in messages can be given as line and column.
    explicit JsonDocumentBuilder(const std::string& text) : text_(text) {}

    json& document() { return root_; }
    bool failed() const { return !reason_.empty(); }
    const std::string& field() const { return field_; }    // "" when the fault is not inside a field
    const std::string& reason() const { return reason_; }  // why the document was refused

    // The SAX interface nlohmann::json::sax_parse calls.
    bool null() { return Add(json(nullptr)); }
    bool boolean(bool value) { return Add(json(value)); }
    bool number_integer(json::number_integer_t value) { return Add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Add(json(value)); }
    bool string(json::string_t& value) { return Add(json(std::move(value))); }
    bool binary(json::binary_t&) { return Refuse("binary values are not json text"); }
    bool start_object(size_t) { return Open(json::object()); }
    bool key(json::string_t& key);
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& error);

private:
    struct OpenContainer {
        json* value;                 // the object or list being filled
        std::string key;             // objects: the key of the value being read
        std::set<std::string> keys;  // objects: keys given so far
    };
    bool Add(json value);
    bool Open(json container);
    bool Close();
    bool Refuse(std::string reason);
    std::string CurrentField() const;
    std::string Position(size_t byte) const;

    const std::string& text_;
    json root_;
    std::vector<OpenContainer> open_;
    std::string field_;
    std::string reason_;
};

}  // namespace content
