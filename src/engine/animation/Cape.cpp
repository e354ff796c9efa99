#include "engine/animation/Cape.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr Vec3 Gravity{0, -9.81f, 0};
constexpr float LongestStep = 1.0f / 30;
/// Metres in one frame beyond which the wearer was teleported, and the cloth simply comes along.
constexpr float TeleportDistance = 5;
/// The share of a link's sideways stray that is taken back each frame, so that the chains do not cross or part.
constexpr float SidewaysHold = 0.6f;
constexpr float RippleRate = 17;         ///< Radians per second.
constexpr float RipplePush = 3.5f;       ///< Metres per second squared for each metre per second of speed.
constexpr float FullRippleSpeed = 12;    ///< Metres per second.
constexpr float FloorClearance = 0.04f;  ///< Metres: the cloth's thickness on the ground.

/// The point at the link's length from its top that lies on the floor, in the direction the link was heading.
Vec3 OnFloor(Vec3 top, Vec3 placed, float length, float floor) {
    const float drop = std::max(top.y - floor, 0.0f);
    const Vec3 away{placed.x - top.x, 0, placed.z - top.z};
    if (drop >= length || LengthSquared(away) == 0) return placed;
    return top + Normalized(away) * std::sqrt(length * length - drop * drop) + axis::Down * drop;
}

/// Bodies move in steps; what is drawn moves smoothly, and the cloth must hang from that.
Vec3 DrawnPosition(const Node& node) { return node.Position() + node.DrawOffset(); }

}  // namespace

void Cape::OnEnable() {
    links.clear();
    for (const auto& chain : Chains) {
        auto& chainLinks = links.emplace_back();
        for (const Ref<Node>& bone : chain) chainLinks.push_back({DrawnPosition(*bone), {}, bone->LocalRotation()});
    }
    lastPosition = DrawnPosition(*GetNode());
}

void Cape::OnDisable() {
    for (std::size_t chain = 0; chain < links.size(); ++chain) {
        for (std::size_t i = 0; i < links[chain].size(); ++i) {
            if (Chains[chain][i]) Chains[chain][i]->SetLocalRotation(links[chain][i].RestRotation);
        }
    }
}

void Cape::OnAfterAnimation() {
    const Vec3 moved = DrawnPosition(*GetNode()) - lastPosition;
    lastPosition += moved;
    std::optional<float> floor;
    if (FloorBelow && !Chains.empty() && !Chains[0].empty() && Chains[0][0])
        floor = FloorBelow(Chains[0][0]->Position());
    for (std::size_t chain = 0; chain < links.size(); ++chain) {
        if (Length(moved) > TeleportDistance) {
            for (Link& link : links[chain]) link.Position += moved;
        }
        if (Time::Delta() > 0)
            Swing(chain, std::min(Time::Delta(), LongestStep), floor ? *floor + FloorClearance : -Infinity);
    }
}

void Cape::Swing(std::size_t chain, float deltaTime, float floor) {
    const Vec3 drawOffset = GetNode()->DrawOffset();
    for (std::size_t i = 1; i < links[chain].size(); ++i) {
        Node& bone = *Chains[chain][i - 1];
        Link& link = links[chain][i];
        bone.SetLocalRotation(links[chain][i - 1].RestRotation);
        const Vec3 top = bone.Position();
        const Vec3 rest = Chains[chain][i]->Position();
        const Vec3 before = link.Position - drawOffset;

        const float wave = std::sin(Time::Now() * RippleRate - float(i) * 1.6f + float(chain) * 0.35f);
        const float gust = std::min(Length(link.Velocity), FullRippleSpeed) * RipplePush * Flutter;
        const Vec3 across = Normalized(Cross(GetNode()->Right(), before - top));
        const Vec3 velocity =
            (link.Velocity + (Gravity + across * wave * gust + (rest - before) * Stiffness * Stiffness) * deltaTime) /
            (1 + AirDrag * deltaTime);
        Vec3 free = before + velocity * deltaTime;
        free += GetNode()->Right() * Dot(rest - free, GetNode()->Right()) * SidewaysHold;
        free.y = std::max(free.y, floor);
        Vec3 placed = top + Normalized(OutsideWearer(free) - top) * Distance(top, rest);
        if (placed.y < floor) placed = OnFloor(top, placed, Distance(top, rest), floor);

        bone.SetRotation(FromToRotation(rest - top, placed - top) * bone.Rotation());
        link.Velocity = (placed - before) / Time::Delta();
        link.Position = placed + drawOffset;
    }
}

Vec3 Cape::OutsideWearer(Vec3 point) const {
    for (const Blocker& blocker : Blockers) {
        const Vec3 from = blocker.Bone->PointToWorld(blocker.From);
        const Vec3 span = blocker.Bone->PointToWorld(blocker.To) - from;
        const float share = span == Vec3(0) ? 0 : Clamp01(Dot(point - from, span) / LengthSquared(span));
        const Vec3 nearest = from + span * share;
        if (Distance(point, nearest) < blocker.Radius) point = nearest + Normalized(point - nearest) * blocker.Radius;
    }
    return point;
}

}  // namespace engine
