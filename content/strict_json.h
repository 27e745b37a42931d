#pragma once
// Reads designer tables strictly: every field is known, of the right kind and within its range. The first
// fault stops the read with a message naming the file and the field ("levels.json: levels[3].difficulty:
// ...").
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content {

// Collects the first error of a read; later faults are ignored so the message names the real cause.
class DataErrors {
public:
    explicit DataErrors(std::string file) : file_(std::move(file)) {}
    void Fail(const std::string& field, const std::string& what);
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::string message_;
};

// A value from a file, quoted for a message and cut short when long.
std::string Quoted(const std::string& value);

// One json object being read: the fields asked for are checked off, and Finish reports any left over.
class StrictObject {
public:
    // `path` names the object in messages ("" for the document itself).
    StrictObject(const nlohmann::json& value, std::string path, DataErrors& errors);

    bool ok() const { return isObject_ && !errors_.failed(); }
    bool Has(const char* key) const;

    // Each getter fails (and returns the fallback) when the field is missing and required, of another
    // kind, or outside [min, max].
    std::string String(const char* key, bool required = true, const std::string& fallback = "");
    int Int(const char* key, int min, int max, bool required = true, int fallback = 0);
    float Float(const char* key, float min, float max, bool required = true, float fallback = 0);
    bool Bool(const char* key, bool required = true, bool fallback = false);
    // A [min, max] pair of numbers, each within [low, high], with min <= max.
    std::vector<float> Range(const char* key, float low, float high, bool required = true);
    // A list of numbers of exactly `count` entries, each within [low, high].
    std::vector<float> Numbers(const char* key, size_t count, float low, float high, bool required = true);
    // The array under key (empty and failed when it is missing or no array).
    const nlohmann::json& Array(const char* key);
    // The object under key; read it with a nested StrictObject.
    const nlohmann::json& Object(const char* key);

    std::string FieldPath(const char* key) const;
    // Fields whose name starts with "_" are the designer's notes: Finish lets them pass.
    void SkipComments();
    // Reports the first field that no getter asked for.
    void Finish();

private:
    const nlohmann::json* Field(const char* key, bool required);
    const nlohmann::json& value_;
    std::string path_;
    DataErrors& errors_;
    bool isObject_;
    std::set<std::string> seen_;
};

// Parses text as json; nullopt (and a message naming the file, and the field when there is one) when it is
// no valid json, gives a key twice in one object, holds a number beyond a double or nests too deep.
std::optional<nlohmann::json> ParseJson(const std::string& text, DataErrors& errors);

// Reads a whole file; nullopt (and a message) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path, DataErrors& errors);

}  // namespace content
