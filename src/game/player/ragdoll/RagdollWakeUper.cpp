/*
 * Takes a character from lying as a ragdoll back to standing, or ends the ragdoll as a corpse.
 * Init gathers the bones and switches the animator off, leaving the body to physics. A request to
 * wake stores the pose and starts a get-up clip, OnAfterAnimation blends from that pose into the
 * clip, and a timed routine then calls DeInitRagdoll to hand place and health to the owner. The
 * state goes from Ragdolled through BlendToAnim to Animated, and falls back only from Animated.
 * Init sets armed and DeInitRagdoll clears it, so wake requests outside that span do nothing.
 */
#include "game/player/ragdoll/RagdollWakeUper.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/ragdoll/RagdollDrowning.h"
#include "game/player/ragdoll/RagdollStatus.h"

using namespace engine;

namespace game {

namespace {
constexpr float AlignWindow = 0.05f;   // Seconds at the start of the blend in which the root finds its place.
constexpr float GroundRayLift = 0.2f;  // Metres.

constexpr float PinnedTime = 10;    // Seconds.
constexpr float ShoveRadius = 10;   // Metres.
constexpr float ShoveForce = 500;   // Newtons.
constexpr float PinnedDamage = 10;  // At each check.

Vec3 Midway(Animator& rig, const std::string& limb) {
    return (rig.Bone(limb + ".L")->Position() + rig.Bone(limb + ".R")->Position()) / 2.0f;
}
}  // namespace

bool RagdollWakeUper::IsPlayer() const { return mainHitEntity.Is<Human>(); }

void RagdollWakeUper::Init(Ref<Node> rootObject, float maxHp, float currentHp, const Defence& newDefence,
                           Faction newFaction) {
    StopAllRoutines();
    anim = GetNode()->Parent()->GetInParents<Animator>();
    anim->SetGraph(WakeUpAnimController);
    anim->Rebind();
    anim->SetEnabled(false);
    rootTransform = anim->GetNode();
    mainHitEntity = rootObject->Get<HitEntity>();
    armed = true;
    CurrentState = RagdollState::Ragdolled;
    knockdownTime = Time::Now();

    bodyParts.clear();
    for (const Ref<Node>& child : rootTransform->Children()) CollectBodyParts(child);

    rdStatus = GetNode()->Get<RagdollStatus>();
    rdStatus->Init(maxHp, currentHp, newDefence, rootTransform, newFaction);
    rdStatus->CheckWakeUpAbility();
}

void RagdollWakeUper::CollectBodyParts(Ref<Node> node) {
    // A tagged node is left out, but its children are still visited. Parents land before their
    // children, so that BlendIntoAnimation does not turn a parent after it has written a child's
    // world rotation.
    if (!node->HasTag(tags::Untweakable)) bodyParts.push_back({.Bone = node, .Body = node->Get<RigidBody>()});
    for (const Ref<Node>& child : node->Children()) CollectBodyParts(child);
}

void RagdollWakeUper::TryWakeup() {
    // The clock is not restarted here, so once ten seconds have passed each further call shoves
    // and hurts again, until BeginGettingUp or Init resets it.
    if (Time::Now() - knockdownTime <= PinnedTime) return;
    const Vec3 position = GetNode()->Position();
    for (const auto& shape : Physics::OverlapSphere(position, ShoveRadius, LayerMask{layers::BigDynamic})) {
        if (const auto body = shape->Body()) body->AddBlast(ShoveForce, position, ShoveRadius);
    }
    rdStatus->OnHit(DamageType::Instant, {}, PinnedDamage, position, {});
}

void RagdollWakeUper::OnHealthChange(float amount) {
    // The amount is a loss: 10 takes 10 off the hero's own health at once. Other owners get theirs
    // from rdStatus when DeInitRagdoll hands over to them alive.
    if (IsPlayer()) {
        mainHitEntity->Health.Change(-amount);
    } else {
        SetRagdollWakeUpStatus(false);
    }
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (!armed || IsPlayer()) return;
    SetRagdollWakeUpStatus(false);
    const Ref<Node> hips = anim->Bone("hips");
    const auto floating = hips->GetOrAdd<RagdollDrowning>();
    // It lasts as long as the corpse does, which is long after this object has gone back to its pool.
    PoolManager::Instance()->AddBeforeReturnEvent(rootTransform, [floating](Ref<Node>) { Destroy(floating); });
    floating->Init(hips, waterDepth);
}

// Getting up

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (!armed) return;
    // During BlendToAnim both requests fall through, so a blend once begun runs to its end unless
    // the ragdoll is ended or armed anew.
    if (wakeUp && CurrentState == RagdollState::Ragdolled) {
        BeginGettingUp();
    } else if (!wakeUp && CurrentState == RagdollState::Animated) {
        // Stops the countdown of FinishGettingUp, which would otherwise hand over to the owner
        // while the body lies on the ground.
        StopAllRoutines();
        rdStatus->CheckWakeUpAbility();
        anim->Rebind();
        anim->SetEnabled(false);
        CurrentState = RagdollState::Ragdolled;
    }
}

void RagdollWakeUper::BeginGettingUp() {
    rdEndTime = knockdownTime = Time::Now();
    CurrentState = RagdollState::BlendToAnim;
    std::erase_if(bodyParts, [](const BodyPart& part) { return !part.Bone; });
    // The pose has to be read before the animator is enabled below, since the clip then overwrites
    // it. World values feed the blend, local positions feed HoldLimbs.
    for (BodyPart& part : bodyParts) {
        part.StoredPosition = part.Bone->Position();
        part.StoredRotation = part.Bone->Rotation();
        part.StoredLocalPosition = part.Bone->LocalPosition();
    }
    const Ref<Node> hips = anim->Bone("hips");
    rdFeetPosition = Midway(*anim, anim->Bone("toe.L") ? "toe" : "foot");
    rdHeadPosition = anim->Bone("head")->Position();
    rdHipPosition = hips->Position();

    // Hips facing upward mean that the body lies on its back; a forward axis that is exactly level
    // counts as lying on the chest.
    const bool onBack = hips->Forward().y > 0;
    currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
    anim->SetEnabled(true);
    anim->SetBool(onBack ? "GetUpFromBack" : "GetUpFromChest", true);
}

void RagdollWakeUper::OnAfterAnimation() {
    if (!armed || CurrentState == RagdollState::Ragdolled) return;
    HoldLimbs();
    if (CurrentState == RagdollState::BlendToAnim) BlendIntoAnimation();
}

void RagdollWakeUper::HoldLimbs() {
    // The limbs stay bodies, to be knocked down again, so what physics does to them meanwhile is undone.
    const Ref<Node> hips = anim->Bone("hips");
    for (const BodyPart& part : bodyParts) {
        if (!part.Body) continue;
        part.Body->SetVelocity({});
        part.Body->SetAngularVelocity({});
        if (part.Bone != hips) part.Bone->SetLocalPosition(part.StoredLocalPosition);
    }
}

void RagdollWakeUper::BlendIntoAnimation() {
    const float elapsed = Time::Now() - rdEndTime;
    if (elapsed <= AlignWindow) AlignRootWithRagdoll();

    // With BlendTime 0.5 the share is 1 up to 0.05 s, 0.5 at 0.3 s and 0 from 0.55 s on.
    const float ragdollShare = Clamp01(1 - (elapsed - AlignWindow) / BlendTime);
    const Ref<Node> hips = anim->Bone("hips");
    for (const BodyPart& part : bodyParts) {
        // Above the hips there is only the frame that the animation plays in, which has to turn with the root.
        if (!part.Bone || !part.Bone->IsWithin(hips)) continue;
        if (part.Bone == hips) hips->SetPosition(Lerp(hips->Position(), part.StoredPosition, ragdollShare));
        part.Bone->SetRotation(Slerp(part.Bone->Rotation(), part.StoredRotation, ragdollShare));
    }
    if (ragdollShare > 0) return;

    // Only the yaw is kept, since DeInitRagdoll gives this rotation to the owner, who has to stand
    // upright.
    rootTransform->SetEuler({0, rootTransform->Euler().y, 0});
    anim->SetBool("GetUpFromBack", false);
    anim->SetBool("GetUpFromChest", false);
    CurrentState = RagdollState::Animated;
    StartRoutine(FinishGettingUp());
}

void RagdollWakeUper::AlignRootWithRagdoll() {
    // Shifts the root by the gap between the stored and the animated hips: hips stored at x 7 and
    // animated at 6 move a root from 5 to 6.
    Vec3 root = rootTransform->Position() + rdHipPosition - anim->Bone("hips")->Position();
    // The ray starts above both root and hips, so a root shifted under the floor still finds it.
    // With no ground hit the computed height stays.
    const Ray down{WithY(root, std::max(root.y, rdHipPosition.y) + GroundRayLift), axis::Down};
    const auto hits = Physics::RaycastAll(down, Infinity, {RayLayerMask, false});
    const auto ground =
        std::ranges::find_if(hits, [&](const RayHit& hit) { return !hit.GetNode()->IsWithin(rootTransform); });
    if (ground != hits.end()) root.y = ground->Point.y;
    rootTransform->SetPosition(root);

    // Turns the clip's feet-to-head line onto the body's: lying at yaw 90 against 30 gives a turn
    // of 60. Once aligned the difference is near zero, so repeated calls do not add up.
    const Vec3 lying = rdHeadPosition - rdFeetPosition;
    const Vec3 animated = anim->Bone("head")->Position() - Midway(*anim, "foot");
    rootTransform->SetRotation(AngleAxis(Yaw(lying) - Yaw(animated), axis::Up) * rootTransform->Rotation());
}

Routine RagdollWakeUper::FinishGettingUp() {
    co_await Seconds(currentReplaceTime);
    DeInitRagdoll(false);
}

// The end

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent) {
    // Disarmed first, as the owner's death may well ask for the end again.
    if (!std::exchange(armed, false)) return;
    StopAllRoutines();
    // A corpse may have slid away from its root, so the hips tell where it lies, while getting up
    // has already moved the root to the body.
    const Ref<Node> place = mainObjectDead ? anim->Bone("hips") : rootTransform;
    if (mainHitEntity) mainHitEntity->GetNode()->SetPose(place->Position(), rootTransform->Rotation());
    anim->SetGraph({});
    anim->SetEnabled(false);
    rdStatus->DeInit();
    SetupRagdollMark(GetNode()->Parent(), rootTransform);

    // What is needed later is copied first: after ReturnToPool this object may be reused, so the
    // rest works on locals and static helpers.
    const Ref<HitEntity> owner = std::exchange(mainHitEntity, nullptr);
    const Ref<Node> ragdoll = rootTransform;
    const float health = rdStatus->Health.Current;
    PoolManager::Instance()->ReturnToPool(GetNode());
    if (!owner) return;
    if (mainObjectDead) {
        if (callOnDieEvent) owner->OnDieEventCaller();
        LeaveCorpse(owner, ragdoll);
    } else {
        owner->Health.Set(health);
        ReturnToOwner(owner, ragdoll);
    }
}

void RagdollWakeUper::LeaveCorpse(Ref<HitEntity> owner, Ref<Node> ragdoll) {
    if (const auto human = owner.As<Human>()) {
        human->ScheduleRagdollClearing();
    } else if (const auto npc = owner.As<HumanoidStatusNPC>(); npc && npc->RagdollDestroyTime > 0) {
        // Skipped for a RagdollDestroyTime of zero or less, so no return is scheduled here for
        // such a corpse.
        PoolManager::Instance()->ReturnToPoolWithDelay(ragdoll, npc->RagdollDestroyTime);
    }
}

void RagdollWakeUper::ReturnToOwner(Ref<HitEntity> owner, Ref<Node> ragdoll) {
    if (const auto human = owner.As<Human>()) {
        human->ClearCurrentRagdoll();
        human->CheckReloadOnWakeUp();
    } else {
        PoolManager::Instance()->ReturnToPool(ragdoll);
    }
    if (const auto hero = owner.As<Player>()) {
        hero_camera::ResetMode();
        hero_camera::Follow(hero->GetNode());
        hero_camera::SetSubMode("Default");
        hero->ResetRotation();
        hero->SetEnabled(true);
        hero->GetNode()->Get<AnimationController>()->ResetCollisionNormal();
    }
    owner->GetNode()->SetActive(true);
}

void RagdollWakeUper::SetupRagdollMark(Ref<Node> objectForAttaching, Ref<Node> poolTrigger) {
    if (objectForAttaching->Get<RagdollMark>()) return;
    const auto mark = objectForAttaching->Add<RagdollMark>();
    PoolManager::Instance()->AddBeforeReturnEvent(poolTrigger, [mark](Ref<Node>) { Destroy(mark); });
}

}  // namespace game
