// Stream output for the math types (readable gtest failure messages) and index error reporting.
#include <ostream>

#include "engine/core/debug.h"
#include "engine/math/math.h"

namespace engine {

namespace math_detail {
// Only logs and returns, so the caller must still pick a valid component itself.
void ReportBadIndex(const char* type, int index) {
    Debug::LogErrorf("{}: component index {} is out of range", type, index);
}
}  // namespace math_detail

// fmt builds the text before it reaches the stream, so the stream's precision and float flags do
// not affect the numbers, while a set width applies to the whole string.
std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << fmt::format("{}", v);
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << fmt::format("{}", v);
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << fmt::format("{}", v);
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << fmt::format("{}", q);
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << fmt::format("{}", c);
}
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << fmt::format("Bounds(center {}, extents {})", b.center, b.extents);
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << fmt::format("Rect(x {}, y {}, width {}, height {})", r.x, r.y, r.width, r.height);
}
// Elements go out row by row although they are stored by column, so a translation shows up as the
// last number of each of the first three groups.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    os << "Matrix4x4(";
    for (int row = 0; row < 4; ++row) {
        os << (row ? "; " : "") << fmt::format("{} {} {} {}", m(row, 0), m(row, 1), m(row, 2), m(row, 3));
    }
    return os << ")";
}

}  // namespace engine
