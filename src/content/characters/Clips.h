#pragma once

#include <vector>

#include "content/characters/Pose.h"
#include "engine/animation/AnimationGraph.h"

namespace content {

/// The clips of people, made afresh for each graph.
namespace clips {
engine::AnimationClipPtr Shared(engine::AnimationClip clip);
/// The pose, breathing.
engine::AnimationClipPtr Hold(std::string name, const Pose& pose);
engine::AnimationClipPtr Idle();
engine::AnimationClipPtr Walk();
/// At so many metres per second, from a jog to a sprint.
engine::AnimationClipPtr Run(float speed, float bank = 0);
/// Standing and stepping four ways without turning, each at the given input.
std::vector<engine::BlendPoint> Strafes(float input, float speed);
/// By the forward input and by the turn, in radians.
std::vector<engine::BlendPoint> Crouches();
/// By vertical speed and by the leg that led the take-off: 1 the right, -1 the left, 0 neither.
std::vector<engine::BlendPoint> Airborne();
engine::AnimationClipPtr HeroLanding();
std::vector<engine::BlendPoint> Swimming();
/// By the inputs sideways and up.
std::vector<engine::BlendPoint> Climbing();
engine::AnimationClipPtr Glide();
/// By the forward input.
std::vector<engine::BlendPoint> Flying();
engine::AnimationClipPtr FastFlight();
engine::AnimationClipPtr RopeFlight();
engine::AnimationClipPtr RopeThrow(bool pulls);
engine::AnimationClipPtr Collapse();
engine::AnimationClipPtr GetUp(bool fromBack);
inline constexpr float GetUpTime = 1.35f;  ///< Seconds that are left of it once the ragdoll has blended in.

struct Blow {
    int Move;  ///< Its `MeleeAttackState`.
    engine::AnimationClipPtr Clip;
};
std::vector<Blow> Blows();
/// By `MeleeWeaponType`.
std::vector<engine::BlendPoint> Guards();
/// The next two go by `RangedWeaponType`.
std::vector<engine::BlendPoint> Aims();
std::vector<engine::BlendPoint> Shots();
std::vector<engine::BlendPoint> Reloads();

/// It strikes the ground after half a second, with the event if one is named.
engine::AnimationClipPtr GroundPunch(std::string event = {});
engine::AnimationClipPtr Kick();
engine::AnimationClipPtr Hurl();
engine::AnimationClipPtr CallLightning();
engine::AnimationClipPtr ArmsRaised();
engine::AnimationClipPtr ArmsOut();
engine::AnimationClipPtr Dash();

/// Each of these three sends "StartTweak" when the seat should take over.
engine::AnimationClipPtr GetIn();
engine::AnimationClipPtr PullDriverOut();
engine::AnimationClipPtr Mount();
engine::AnimationClipPtr Seated(bool slumped = false);
engine::AnimationClipPtr GetOut(float length);
engine::AnimationClipPtr JumpOut();
engine::AnimationClipPtr ThrownOut(bool dead);
engine::AnimationClipPtr Pedal();
}  // namespace clips

}  // namespace content
