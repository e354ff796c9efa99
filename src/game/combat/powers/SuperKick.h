#pragma once

#include "game/combat/Blast.h"
#include "game/combat/powers/Power.h"

namespace game {

class Human;
class HumanoidStatusNPC;
enum class TypeOfSound;

/// Kicks away whatever is in its trigger volume: people, vehicles and props.
class SuperKick : public StrikePower {
public:
    static constexpr float MaxKickDistance = 5;  ///< Metres.

    engine::Ref<engine::Node> SuperKickButton;
    float kickDamage = 100;
    float HorizontalPushForce = 700;  ///< Newtons, for one step.
    float VerticalPushForce = 250;
    bool IgnoreMass = true;  ///< Light and heavy bodies fly alike.
    int staminaForKick = 50;
    ForceMultipliers multipliers;

    /// From the press until the kick has landed. The hero cannot get into a vehicle meanwhile.
    static bool IsInKickState();

    void Kick();
    void Push(engine::Ref<engine::RigidBody> body, float multiplier) const;

    void OnFrame() override;
    void OnStep() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

private:
    void Strike() override { Kick(); }
    bool HasTargetInReach() const;
    void KickHuman(engine::Ref<Human> human) const;
    void KickNpc(engine::Ref<HumanoidStatusNPC> npc) const;
    void KickBody(engine::Ref<engine::RigidBody> body) const;
    void KickVehicle(engine::Ref<engine::RigidBody> body);
    void Hurt(HitEntity& victim, float damage) const;
    void Sound(TypeOfSound sound) const;

    engine::Ref<engine::Node> lastTarget;
    engine::Vec3 hitPosition{};
    float currentMultipler = 0;  ///< Of the last car or motorcycle; other vehicles reuse it.
    bool isAbleToKick = false;
};

}  // namespace game
