/*
 * A message carries nothing or one value, and the readers below are lenient: a type they can't use
 * yields the fallback or an empty value, not an exception.
 */
#pragma once
// The one optional argument of a named message (animation events, page protocol, native answers).
#include <functional>
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string, std::function<void(bool)>>;

inline int ArgInt(const MessageArg& a, int fallback = 0) {
    if (auto* v = std::get_if<int>(&a)) return *v;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return fallback;
}
inline float ArgFloat(const MessageArg& a, float fallback = 0.f) {
    if (auto* v = std::get_if<float>(&a)) return *v;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return fallback;
}
inline std::string ArgString(const MessageArg& a) {
    if (auto* v = std::get_if<std::string>(&a)) return *v;
    return {};
}
// The result may be empty, and calling an empty std::function throws, so test it first.
inline std::function<void(bool)> ArgCallback(const MessageArg& a) {
    if (auto* v = std::get_if<std::function<void(bool)>>(&a)) return *v;
    return {};
}

}  // namespace engine
