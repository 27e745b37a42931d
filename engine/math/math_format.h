/*
 * Makes the vector, quaternion and colour types printable as bracketed lists. Each specialization
 * derives from fmt::formatter<float>, so the inherited parse reads the spec, and its format
 * gathers the components into an array for FormatComponents to write out. The specializations must
 * be visible wherever one of these types is passed to fmt.
 */
#pragma once
// fmt support: fmt::format("{:.2f}", v) applies the float spec to every component.
#include <fmt/format.h>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::math_detail {
// Formats "(a, b, ...)" reusing one float formatter for every component.
template <typename Context, size_t N>
auto FormatComponents(const fmt::formatter<float>& f, const float (&values)[N], Context& ctx) {
    auto out = ctx.out();
    *out++ = '(';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            *out++ = ',';
            *out++ = ' ';
        }
        // The float formatter writes at ctx.out(), so the context must first catch up with what
        // went out through the local iterator.
        ctx.advance_to(out);
        out = f.format(values[i], ctx);
    }
    *out++ = ')';
    return out;
}
}  // namespace engine::math_detail

template <>
struct fmt::formatter<engine::Vector2> : fmt::formatter<float> {
    // With "{:.1f}", Vector2(1, 2.5) becomes (1.0, 2.5); a width likewise pads each number, not
    // the whole list.
    auto format(const engine::Vector2& v, format_context& ctx) const {
        const float c[] = {v.x, v.y};
        return engine::math_detail::FormatComponents(*this, c, ctx);
    }
};
template <>
struct fmt::formatter<engine::Vector3> : fmt::formatter<float> {
    auto format(const engine::Vector3& v, format_context& ctx) const {
        const float c[] = {v.x, v.y, v.z};
        return engine::math_detail::FormatComponents(*this, c, ctx);
    }
};
template <>
struct fmt::formatter<engine::Vector4> : fmt::formatter<float> {
    auto format(const engine::Vector4& v, format_context& ctx) const {
        const float c[] = {v.x, v.y, v.z, v.w};
        return engine::math_detail::FormatComponents(*this, c, ctx);
    }
};
template <>
struct fmt::formatter<engine::Quaternion> : fmt::formatter<float> {
    // The scalar part w comes last, matching the constructor's argument order.
    auto format(const engine::Quaternion& q, format_context& ctx) const {
        const float c[] = {q.x, q.y, q.z, q.w};
        return engine::math_detail::FormatComponents(*this, c, ctx);
    }
};
template <>
struct fmt::formatter<engine::Color> : fmt::formatter<float> {
    auto format(const engine::Color& k, format_context& ctx) const {
        const float c[] = {k.r, k.g, k.b, k.a};
        return engine::math_detail::FormatComponents(*this, c, ctx);
    }
};
