#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Ref.h"

namespace content {

// A pose says where the hands and feet go, and the joints' angles follow from that. Each limb is given as if it were
// the right one, with x outward, so that one value serves both sides. Angles are Euler degrees: a positive pitch bows
// and a positive yaw turns right.

struct Arm {
    engine::Vec3 Wrist{0.29f, -0.52f, 0.05f};  ///< From between the shoulders, in the chest's axes.
    engine::Vec3
        Grip{};  ///< How the socket is turned in the chest's axes: at zero a barrel points ahead and a blade up.
    float Firmness = 0;  ///< From a hand that follows its forearm, at 0, to one that is turned like that.
};

struct Leg {
    engine::Vec3 Ankle{0.12f, 0.08f, 0};  ///< From the figure's origin.
    float Pitch = 0;                      ///< Of the foot; positive points the toes.
};

struct Pose {
    engine::Vec3 Hips{0, 0.965f, 0};
    engine::Vec3 Pelvis{};
    engine::Vec3 Back{};  ///< Shared by spine and chest.
    engine::Vec3 Head{};
    Arm RightArm{};
    Arm LeftArm{};
    Leg RightLeg{};
    Leg LeftLeg{};

    Pose Mirrored() const;
    Pose WithArms(const Arm& right, const Arm& left) const;
    Pose WithArms(const Arm& both) const { return WithArms(both, both); }
};

Pose Blend(const Pose& from, const Pose& to, float share);

/// Poses the bones below a node for good.
void ApplyPose(engine::Ref<engine::Node> model, const Pose& pose);

struct PoseKey {
    float Time;
    Pose Is;
};

/// A clip that shows the pose for each share of its length.
engine::AnimationClip SampleClip(std::string name, float length, bool loops,
                                 const std::function<Pose(float share)>& poseAt);
/// Eases through the keys once.
engine::AnimationClip KeyedClip(std::string name, const std::vector<PoseKey>& keys);
/// Sways from one pose to the other and back, without end.
engine::AnimationClip SwayClip(std::string name, float length, const Pose& from, const Pose& to);

/// A way of walking or running. The planted foot moves back at the very speed at which the figure travels.
struct Gait {
    engine::Vec3 Velocity;  ///< Metres per second, in the figure's axes.
    float Cycle;            ///< Seconds for two steps.
    float Stance;           ///< The share of the cycle for which a foot is planted.
    float Lift;             ///< Metres that the other foot rises.
    float HipHeight;
    float Bob = 0.025f;     ///< Metres. Negative is lowest over the planted foot, as in a run.
    float Lean = 0;         ///< Degrees.
    float Bank = 0;         ///< Degrees of roll into a turn to the right; negative for one to the left.
    float ArmSwing = 0.2f;  ///< Metres either way.
    float ArmBend = 0;      ///< From hanging arms, at 0, to a runner's.
};

engine::AnimationClip GaitClip(std::string name, const Gait& gait);

}  // namespace content
