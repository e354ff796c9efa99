#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/npc/Faction.h"

namespace game {

class HitEntity;
class RagdollStatus;
struct Defence;

enum class RagdollState { Animated, Ragdolled, BlendToAnim };

/// Marks a ragdoll part that explosions push.
class RagdollMark : public engine::Component {};

/// Rides on a ragdoll's hips, stands it up once it lies still, and hands over to the character that it stands for.
class RagdollWakeUper : public engine::Component {
public:
    float BlendTime = 0.5f;          ///< Seconds from the ragdoll's pose into the animation.
    engine::LayerMask RayLayerMask;  ///< The ground to stand up on.
    /// Plays the get-up clips on the bools "GetUpFromBack" and "GetUpFromChest".
    engine::AnimationGraphPtr WakeUpAnimController;
    float WakeUpFromChestAnimLength = 0;  ///< Seconds.
    float WakeUpFromBackAnimationLength = 0;

    RagdollState CurrentState = RagdollState::Ragdolled;

    /// Arms it for the ragdoll that it has been parented into.
    void Init(engine::Ref<engine::Node> rootObject, float maxHp, float currentHp, const Defence& newDefence,
              Faction newFaction);
    /// Ends the ragdoll: a living owner takes its place, while a dead one leaves it lying.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent = true);
    /// True starts getting up; false throws a body that is getting up back down.
    void SetRagdollWakeUpStatus(bool wakeUp);
    /// For a body that has been unable to rest for long: shoves heavy things off it and wears it down.
    void TryWakeup();
    void OnHealthChange(float amount);
    /// Lets the ragdoll of anyone but the hero float.
    void Drowning(float waterDepth);

    engine::Ref<HitEntity> OriginHitEntity() const { return mainHitEntity; }
    bool IsPlayer() const;

    /// Marks a node until the trigger goes back to its pool.
    static void SetupRagdollMark(engine::Ref<engine::Node> objectForAttaching, engine::Ref<engine::Node> poolTrigger);

    void OnAfterAnimation() override;

private:
    struct BodyPart {
        engine::Ref<engine::Node> Bone;
        engine::Vec3 StoredPosition{};
        engine::Quat StoredRotation{};
        engine::Vec3 StoredLocalPosition{};
        engine::Ref<engine::RigidBody> Body{};
    };

    void CollectBodyParts(engine::Ref<engine::Node> node);
    void BeginGettingUp();
    void AlignRootWithRagdoll();
    void HoldLimbs();
    void BlendIntoAnimation();
    engine::Routine FinishGettingUp();
    static void ReturnToOwner(engine::Ref<HitEntity> owner, engine::Ref<engine::Node> ragdoll);
    static void LeaveCorpse(engine::Ref<HitEntity> owner, engine::Ref<engine::Node> ragdoll);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Node> rootTransform;
    bool armed = false;
    engine::Ref<HitEntity> mainHitEntity;
    engine::Ref<RagdollStatus> rdStatus;
    std::vector<BodyPart> bodyParts;

    engine::Vec3 rdHipPosition{};
    engine::Vec3 rdHeadPosition{};
    engine::Vec3 rdFeetPosition{};
    float rdEndTime = -100;
    float currentReplaceTime = 0;
    float knockdownTime = 0;
};

}  // namespace game
