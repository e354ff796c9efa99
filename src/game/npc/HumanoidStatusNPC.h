#pragma once

#include "game/npc/BaseStatusNPC.h"

namespace game {

class CharacterWaterSensor;
class RagdollWakeUper;

/// An NPC that falls as a ragdoll. Its own node is inactive while the ragdoll stands in for it.
class HumanoidStatusNPC : public BaseStatusNPC {
public:
    engine::Ref<CharacterWaterSensor> WaterSensor;
    bool Ragdollable = true;
    engine::Ref<engine::Node> Ragdoll;  ///< A template with the model's bones, its hips at "metarig/hips".
    float RagdollDestroyTime = 0;       ///< Seconds that a corpse lies; 0 is for ever.
    engine::Ref<game::RagdollWakeUper> RagdollWakeUper;  ///< A template.
    bool IsTransformer = false;                          ///< Keeps its own ragdoll whatever killed it.

    float LastWaterHeight = 0;

    // Each gives the new ragdoll, which is empty when there is no template or it is a ragdoll already.
    virtual engine::Ref<engine::Node> ReplaceOnRagdoll(bool canWakeUp);
    /// Also gives the hips this impulse.
    engine::Ref<engine::Node> ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 forceVector);
    /// It can get up when the health is above 0.
    engine::Ref<engine::Node> ReplaceOnRagdoll(float health) { return ReplaceOnRagdoll(health > 0); }
    engine::Ref<engine::Node> GetRagdollHips() const;

    void Init() override;
    void DeInit() override;
    void Drowning(float waterHight, float drowningDamageCounter = 1) override;
    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnDie() override;

protected:
    void OnCollisionSpecific() override;

private:
    engine::Ref<engine::Node> TakeRagdoll(bool canWakeUp);
    void LetFloat(engine::Ref<engine::Node> ragdoll) const;
    void LetWakeUp(engine::Ref<engine::Node> ragdoll);
    void LeaveAsCorpse(engine::Ref<engine::Node> ragdoll) const;

    engine::Ref<engine::Node> currentRagdoll;
    engine::Ref<game::RagdollWakeUper> currentWakeUper;
};

}  // namespace game
