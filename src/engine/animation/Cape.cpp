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
/// Rounds over the ties in a frame. Each settles the sheet further; four hold it together at a small cost.
constexpr int TieRounds = 4;
/// Of their distance at rest: how far two neighbouring chains may part, and how close they may bunch in a fold.
constexpr float AcrossStretch = 1.05f;
constexpr float AcrossBunch = 0.8f;
/// Of the distance at rest between a link and the next but one: the cloth creases no closer, so its folds stay soft.
constexpr float BendLimit = 0.8f;
/// Per second: the further pull back to the rest pose across the wearer's back. It swings the cloth back behind
/// after a turn, so that it never stays wrapped round a side.
constexpr float SidewaysStiffness = 6;
constexpr float RippleRate = 17;         ///< Radians per second.
constexpr float RipplePush = 2.5f;       ///< Metres per second squared for each metre per second of speed.
constexpr float FullRippleSpeed = 12;    ///< Metres per second.
constexpr float FloorClearance = 0.04f;  ///< Metres: the cloth's thickness on the ground.

/// The point at the link's length from its top that lies on the floor, in the direction the link was heading.
Vec3 OnFloor(Vec3 top, Vec3 placed, float length, float floor) {
    const float drop = std::max(top.y - floor, 0.0f);
    const Vec3 away{placed.x - top.x, 0, placed.z - top.z};
    if (drop >= length || LengthSquared(away) == 0) return placed;
    return top + Normalized(away) * std::sqrt(length * length - drop * drop) + axis::Down * drop;
}

/// Moves two points along the line between them until they stand between the two distances apart. A fixed first
/// point stays, and the second takes all of the move.
void KeepApart(Vec3& first, Vec3& second, float shortest, float longest, bool firstFixed) {
    const Vec3 span = second - first;
    const float length = Length(span);
    const float wanted = std::clamp(length, shortest, longest);
    if (length == 0 || wanted == length) return;
    const Vec3 move = span * ((wanted - length) / length);
    if (firstFixed) {
        second += move;
    } else {
        first -= move * 0.5f;
        second += move * 0.5f;
    }
}

/// Bodies move in steps; what is drawn moves smoothly, and the cloth must hang from that.

}  // namespace

void Cape::OnEnable() {
    links.clear();
    for (const auto& chain : Chains) {
        auto& chainLinks = links.emplace_back();
        for (const Ref<Node>& bone : chain) chainLinks.push_back({bone->DrawnPosition(), {}, bone->LocalRotation()});
    }
    lastPosition = GetNode()->DrawnPosition();
}

void Cape::OnDisable() {
    for (std::size_t chain = 0; chain < links.size(); ++chain) {
        for (std::size_t i = 0; i < links[chain].size(); ++i) {
            if (Chains[chain][i]) Chains[chain][i]->SetLocalRotation(links[chain][i].RestRotation);
        }
    }
}

void Cape::OnAfterAnimation() {
    if (!FitsChains()) OnEnable();  // The chains were given or changed after it woke.
    const Vec3 moved = GetNode()->DrawnPosition() - lastPosition;
    lastPosition += moved;
    if (Length(moved) > TeleportDistance) {
        for (auto& chainLinks : links) {
            for (Link& link : chainLinks) link.Position += moved;
        }
    }
    if (Delta() <= 0) return;
    std::optional<float> ground;
    if (FloorBelow && !Chains.empty() && !Chains[0].empty() && Chains[0][0])
        ground = FloorBelow(Chains[0][0]->Position());
    const float floor = ground ? *ground + FloorClearance : -Infinity;
    PlaceBlockers();
    const Vec3 wearerVelocity = Length(moved) > TeleportDistance ? Vec3(0) : moved / Delta();
    Fall(std::min(Delta(), LongestStep), wearerVelocity);
    MeasureRest();
    for (int round = 0; round < TieRounds; ++round) Tie(floor);
    for (std::size_t chain = 0; chain < links.size(); ++chain) Hang(chain, floor);
}

void Cape::PlaceBlockers() {
    capsules.clear();
    for (const Blocker& blocker : Blockers) {
        const Vec3 from = blocker.Bone->PointToWorld(blocker.From);
        const Vec3 span = blocker.Bone->PointToWorld(blocker.To) - from;
        capsules.push_back({from, span, blocker.Radius, LengthSquared(span)});
    }
    back.reset();
    if (Torso) back = Plane::Through(Torso->Position() - Torso->Forward() * BackDepth, Torso->Forward());
}

/// Each link moves freely under gravity, the air and springs toward the rest pose. Those are taken in the wearer's
/// space as a whole, so that the lower links lag behind a turn rather than swinging with the top as a board would.
void Cape::Fall(float deltaTime, Vec3 wearerVelocity) {
    const Vec3 drawOffset = GetNode()->DrawOffset();
    const Vec3 right = GetNode()->Right();
    for (std::size_t chain = 0; chain < links.size(); ++chain) {
        auto& chainLinks = links[chain];
        for (std::size_t i = 0; i + 1 < chainLinks.size(); ++i)
            Chains[chain][i]->SetLocalRotation(chainLinks[i].RestRotation);
        for (std::size_t i = 0; i < chainLinks.size(); ++i) {
            Link& link = chainLinks[i];
            link.Rest = Chains[chain][i]->Position();
            link.Start = i == 0 ? link.Rest : link.Position - drawOffset;
            link.Position = link.Start;
            if (i == 0) continue;
            const float wave = std::sin((UsesRealTime ? Time::RealNow() : Time::Now()) * RippleRate - float(i) * 1.6f +
                                        float(chain) * 0.35f);
            const float gust = std::min(Length(link.Velocity), FullRippleSpeed) * RipplePush * Flutter;
            const Vec3 across = Normalized(Cross(right, link.Start - chainLinks[i - 1].Start));
            const Vec3 stray = link.Rest - link.Start;
            const Vec3 sideways = right * Dot(stray, right);
            const Vec3 pull = stray * Stiffness * Stiffness + sideways * SidewaysStiffness * SidewaysStiffness;
            link.Velocity += (Gravity + across * wave * gust + pull) * deltaTime;
            link.Velocity /= 1 + AirDrag * Length(link.Velocity) * deltaTime;
            link.Velocity = wearerVelocity + (link.Velocity - wearerVelocity) / (1 + SwingDamping * deltaTime);
            link.Position += link.Velocity * deltaTime;
        }
    }
}

/// The distances at rest that the ties keep, the same in each round.
void Cape::MeasureRest() {
    for (std::size_t chain = 0; chain < links.size(); ++chain) {
        auto& chainLinks = links[chain];
        for (std::size_t i = 1; i < chainLinks.size(); ++i) {
            chainLinks[i].Length = Distance(chainLinks[i - 1].Rest, chainLinks[i].Rest);
            if (i >= 2) chainLinks[i].Span = Distance(chainLinks[i - 2].Rest, chainLinks[i].Rest);
            if (chain + 1 < links.size() && i < links[chain + 1].size())
                chainLinks[i].Apart = Distance(chainLinks[i].Rest, links[chain + 1][i].Rest);
        }
    }
}

/// One round over what holds the sheet together: the length of each link, a soft limit to each crease, the ties
/// between neighbouring chains, the wearer's body and the floor.
void Cape::Tie(float floor) {
    for (auto& chainLinks : links) {
        for (std::size_t i = 1; i < chainLinks.size(); ++i) {
            const float length = chainLinks[i].Length;
            KeepApart(chainLinks[i - 1].Position, chainLinks[i].Position, length, length, i == 1);
            if (i < 2) continue;
            const float span = chainLinks[i].Span;
            KeepApart(chainLinks[i - 2].Position, chainLinks[i].Position, span * BendLimit, Infinity, i == 2);
        }
    }
    for (std::size_t chain = 0; chain + 1 < links.size(); ++chain) {
        auto& left = links[chain];
        auto& right = links[chain + 1];
        for (std::size_t i = 1; i < std::min(left.size(), right.size()); ++i) {
            const float apart = left[i].Apart;
            KeepApart(left[i].Position, right[i].Position, apart * AcrossBunch, apart * AcrossStretch, false);
        }
    }
    for (auto& chainLinks : links) {
        for (std::size_t i = 1; i < chainLinks.size(); ++i) {
            Vec3& point = chainLinks[i].Position;
            point = OutsideWearer(point);
            point.y = std::max(point.y, floor);
        }
    }
}

/// Turns the bones of a chain, from the top down, to point at where the links came to rest, keeping their lengths.
void Cape::Hang(std::size_t chain, float floor) {
    const Vec3 drawOffset = GetNode()->DrawOffset();
    auto& chainLinks = links[chain];
    chainLinks[0].Position = chainLinks[0].Rest + drawOffset;
    for (std::size_t i = 1; i < chainLinks.size(); ++i) {
        Node& bone = *Chains[chain][i - 1];
        Link& link = chainLinks[i];
        const Vec3 top = bone.Position();
        const Vec3 rest = Chains[chain][i]->Position();
        const float length = Distance(top, rest);
        Vec3 placed = top + Normalized(OutsideWearer(link.Position) - top) * length;
        if (placed.y < floor) placed = OnFloor(top, placed, length, floor);
        bone.SetRotation(FromToRotation(rest - top, placed - top) * bone.Rotation());
        link.Velocity = (placed - link.Start) / Delta();
        link.Position = placed + drawOffset;
    }
}

bool Cape::FitsChains() const {
    return std::ranges::equal(links, Chains, {}, &std::vector<Link>::size, &std::vector<Ref<Node>>::size);
}

float Cape::Delta() const { return UsesRealTime ? Time::RealDelta() : Time::Delta(); }

Vec3 Cape::OutsideWearer(Vec3 point) const {
    if (back) point -= back->Normal * std::max(back->SignedDistance(point), 0.0f);
    // Well outside a capsule, the distance to it need not be found; the margin is far wider than a rounding.
    constexpr float Outside = 1.001f;
    for (const Capsule& capsule : capsules) {
        const float share =
            capsule.Span == Vec3(0) ? 0 : Clamp01(Dot(point - capsule.From, capsule.Span) / capsule.SpanSquared);
        const Vec3 nearest = capsule.From + capsule.Span * share;
        if (LengthSquared(point - nearest) >= capsule.Radius * capsule.Radius * Outside) continue;
        if (Distance(point, nearest) < capsule.Radius) point = nearest + Normalized(point - nearest) * capsule.Radius;
    }
    return point;
}

}  // namespace engine
