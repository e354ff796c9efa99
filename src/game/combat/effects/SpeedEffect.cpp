/*
 * Moves its node along local z with the hero's speed, and shakes it and its lines above a
 * threshold.
 */
#include "game/combat/effects/SpeedEffect.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {

void SetLocalZ(Node& node, float z) { node.SetLocalPosition({node.LocalPosition().x, node.LocalPosition().y, z}); }

}  // namespace

void SpeedEffect::OnFrame() {
    const auto hero = CurrentHero();
    const auto body = playerRbody || !hero ? playerRbody : hero->rigidbody;
    // A missing or inactive body counts as standing still.
    const float speed = body && body->GetNode()->ActiveInScene() ? Length(body->Velocity()) : 0;
    SetLocalZ(*GetNode(), Lerp(minZPos, maxZPos, InverseLerp(velocityForEnableEffect, velocityForMaxEffect, speed)));
    if (speed <= velocityForEnableEffect) return;

    GetNode()->SetLocalEuler({0, 0, tremble.Float(-deltaRot, deltaRot)});
    // Each offset is taken from the fixed lineLocalZPos, so the shaking never adds up to a drift.
    for (const auto& line : lines) SetLocalZ(*line, lineLocalZPos + tremble.Float(-deltaZ, deltaZ));
}

}  // namespace game
