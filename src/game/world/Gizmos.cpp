/*
 * Draws a sphere as three rings at right angles and a box as its edges, both out of debug lines.
 */
#include "game/world/Gizmos.h"

#include "engine/render/Graphics.h"

using namespace engine;

namespace game {

void OutlineSphere(Vec3 center, float radius, Color color) {
    constexpr int Segments = 24;
    const std::pair<Vec3, Vec3> rings[] = {
        {axis::Up, axis::Right}, {axis::Right, axis::Forward}, {axis::Forward, axis::Up}};
    for (const auto& [normal, spoke] : rings) {
        // With 24 segments each turn is 15 degrees. The spoke is square to the normal, so turning
        // it stays on the ring.
        const Quat turn = AngleAxis(360.0f / Segments, normal);
        Vec3 from = spoke * radius;
        for (int i = 0; i < Segments; ++i, from = turn * from)
            Graphics::DebugLine(center + from, center + turn * from, color);
    }
}

void OutlineBox(Vec3 center, Vec3 size, Quat rotation, Color color) {
    // A corner's three bits choose its sides; an edge joins two corners that differ in one.
    const auto corner = [&](int bits) {
        // Bits 5 give (1, 0, 1), less a half (0.5, -0.5, 0.5): right, bottom, front.
        return center + rotation * (size * (Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f));
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int side : {1, 2, 4}) {
            // Starting only from the corner that lacks the bit draws each of the 12 edges once.
            if (!(bits & side)) Graphics::DebugLine(corner(bits), corner(bits | side), color);
        }
    }
}

}  // namespace game
