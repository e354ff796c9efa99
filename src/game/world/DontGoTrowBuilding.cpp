/*
 * Moves a player who enters the trigger to ground found by a random walk from where he stands.
 * OnTriggerEnter ignores other intruders, and leaves him in place when the walk never meets a
 * surface.
 */
#include "game/world/DontGoTrowBuilding.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {

constexpr int MaxSteps = 131;
constexpr int ShortestStep = 5;  // Metres.
constexpr int LongestStep = 9;
constexpr float ProbeHeight = 10;

/// Wanders off at random until there is ground below. Failing that it gives whatever it stood over last.
std::optional<Vec3> FindWayOut(Vec3 point) {
    std::optional<Vec3> lastHit;
    for (int step = 0; step < MaxSteps; ++step) {
        const float length = float(Random().Int(ShortestStep, LongestStep + 1));
        const float angle = Random().Float(0, 2 * Pi);
        // Steps add up, so the search drifts away from the start, while the height stays that of
        // the intruder.
        point += Vec3(std::cos(angle), 0, std::sin(angle)) * length;
        const auto hit = Physics::Raycast({point + axis::Up * ProbeHeight, axis::Down});
        if (!hit) continue;
        // A surface that is not terrain is only a fallback: the walk goes on, and a later hit
        // replaces it.
        lastHit = hit->Point;
        if (hit->GetNode()->Layer() == layers::Terrain) break;
    }
    return lastHit;
}

}  // namespace

void DontGoTrowBuilding::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Node> intruder = other->GetNode();
    if (!intruder->HasTag(tags::Player)) return;
    const auto ground = FindWayOut(intruder->Position());
    if (!ground) return;
    if (const auto hero = intruder->Get<Player>()) {
        // Set one unit above the hit, so that he does not start inside the ground.
        hero->TeleportTo(*ground + axis::Up, intruder->Rotation());
    } else {
        intruder->SetPosition(*ground + axis::Up);
    }
}

}  // namespace game
