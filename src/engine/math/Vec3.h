/*
 * Component-wise value arithmetic on three floats, with Distance and MoveTowards built on Length,
 * which counts all three axes, so a difference in z adds to the distance between two points of a
 * flat scene.
 */
#pragma once

#include <cmath>

namespace engine {

// A 3D vector: positions, Euler angles in degrees and scales.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // `t` is not clamped: 0 gives `a`, and 1.5 lands half the distance past `b`.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Moves from `from` towards `to` by at most `maxStep`, never overshooting.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 d = to - from;
        float len = d.Length();
        // Returning `to` itself makes arrival exact, so a caller can test it with ==, and the zero
        // test keeps `len` from dividing as 0 below. From (0, 0, 0) to (3, 4, 0) with a step of 2,
        // `len` is 5 and the result is (1.2, 1.6, 0).
        if (len <= maxStep || len == 0.0f) {
            return to;
        }
        return from + d * (maxStep / len);
    }
};

}  // namespace engine
