#pragma once

#include "engine/math/Math.h"
#include "game/player/AttackState.h"

namespace game {

/// What a character is asked to do in one physics step.
struct LocomotionInput {
    engine::Vec3 camMove{};    ///< The world direction to move in, scaled by the stick.
    engine::Vec3 inputMove{};  ///< The bare stick: x sideways, y forward.
    engine::Vec3 lookPos{};    ///< A world point.
    bool crouch = false;
    bool jump = false;
    bool jumpAffordable = true;  ///< There is stamina for a jump; a run onto a climbable wall hops only then.
    bool die = false;
    bool reset = false;
    bool smoothAimRotation = false;
    bool aimTurn = false;
    bool sprint = false;
    bool shootRope = false;
    bool fly = false;
    game::AttackState AttackState{};
};

/// How far each part of a body turns toward what it looks at.
struct LookAtWeights {
    float weight = 1;
    float bodyWeight = 0.2f;
    float headWeight = 2.5f;
    float eyesWeight = 0;
    float clampWeight = 0.5f;
};

}  // namespace game
