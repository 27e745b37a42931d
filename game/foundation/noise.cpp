/*
 * Computes smooth, repeatable pseudo-random values in 3D by summing contributions from the four
 * corners of the simplex around a point. GetNoise skews the point to find its cell, ranks the
 * offsets to pick the simplex, hashes each corner through perm() to a gradient, and lets Corner
 * weigh it. The only shared state is the constant permutation table, so equal inputs give equal
 * outputs.
 */
#include "game/foundation/noise.h"

#include <array>

namespace game::Util {
namespace {

// Directions to the midpoints of a cube's twelve edges; the % 12 in GetNoise must match this row
// count.
constexpr int grad3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                              {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

// Perlin's reference permutation of 0..255.
constexpr int p[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The permutation twice over, so that sums of two indices need no wrap.
const std::array<int, 512>& perm() {
    // Built on the first call and reused afterwards; the language guarantees a single
    // initialisation even when first calls coincide.
    static const std::array<int, 512> table = [] {
        std::array<int, 512> t{};
        for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
        return t;
    }();
    return table;
}

// One simplex corner: (0.6 - r²)⁴ × gradient · offset, or nothing outside the corner's reach.
double Corner(int gi, double x, double y, double z) {
    // The weight reaches zero exactly at r² = 0.6, so a corner fades out without a visible step.
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0.0;
    t *= t;
    return t * t * Noise::dot(grad3[gi], x, y, z);
}

}  // namespace

// The cast rounds towards zero, hence the minus one for negatives: -1.5 gives -1, then -2. Whole
// numbers at or below zero land one lower, -2.0 giving -3. x must fit an int.
int Noise::fastfloor(double x) {
    return x > 0 ? static_cast<int>(x) : static_cast<int>(x) - 1;
}

double Noise::dot(const int* g, double x, double y, double z) {
    return g[0] * x + g[1] * y + g[2] * z;
}

float Noise::GetNoise(double pX, double pY, double pZ) {
    constexpr double F3 = 1.0 / 3.0;
    constexpr double G3 = 1.0 / 6.0;
    const auto& pm = perm();

    // Skew into the simplex cell and find the corner offsets in unskewed space.
    const double s = (pX + pY + pZ) * F3;
    // A whole skewed coordinate at or below zero picks the cell below, with the point on that
    // cell's far corner. The origin gets i = j = k = -1 and offsets of 0.5, and the sum is still
    // 0.
    const int i = fastfloor(pX + s);
    const int j = fastfloor(pY + s);
    const int k = fastfloor(pZ + s);
    const double t = (i + j + k) * G3;
    const double x0 = pX - (i - t);
    const double y0 = pY - (j - t);
    const double z0 = pZ - (k - t);

    // Which of the six simplices of the cell holds the point.
    int i1, j1, k1, i2, j2, k2;
    // The path goes from the first corner to the last one axis at a time, largest offset first.
    // Offsets (0.4, 0.1, 0.2) step along x, then z, giving (1,0,0) and (1,0,1).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    // Each whole step along a skewed axis also shifts all three coordinates by G3 when unskewed,
    // so one, two and three steps add G3, 2·G3 and 3·G3.
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;

    // The mask also wraps negative cells (-1 becomes 255), so the pattern repeats every 256 cells.
    // The largest index below is 255 + 1 + 255 = 511, the last entry of the doubled table.
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const int gi0 = pm[ii + pm[jj + pm[kk]]] % 12;
    const int gi1 = pm[ii + i1 + pm[jj + j1 + pm[kk + k1]]] % 12;
    const int gi2 = pm[ii + i2 + pm[jj + j2 + pm[kk + k2]]] % 12;
    const int gi3 = pm[ii + 1 + pm[jj + 1 + pm[kk + 1]]] % 12;

    const double sum =
        Corner(gi0, x0, y0, z0) + Corner(gi1, x1, y1, z1) + Corner(gi2, x2, y2, z2) + Corner(gi3, x3, y3, z3);
    // Scales the small sum to about -1..1, then shifts it to about 0..1.
    return (static_cast<float>(sum) * 32 + 1) * 0.5f;
}

}  // namespace game::Util
