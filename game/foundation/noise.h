#pragma once
// 3D simplex noise in its published reference form, mapped onto about 0..1. Sampled by the shake routine.
namespace game::Util {

class Noise {
public:
    // Noise at a point, about 0 to 1 (0.5 at every lattice corner, the origin included).
    static float GetNoise(double pX, double pY, double pZ);

    // The reference's floor: truncation for positive values, truncation minus one otherwise (0 gives -1).
    static int fastfloor(double x);
    static double dot(const int* g, double x, double y, double z);
};

}  // namespace game::Util
