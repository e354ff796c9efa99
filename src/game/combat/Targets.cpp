/*
 * Answers common targeting questions for combat code: who the hero is, which entity a collider
 * stands for, who is a friend and where the crosshair points. EntityOn builds on WholeEntity, so
 * hits on body parts and on the body itself lead to the same entity.
 */
#include "game/combat/Targets.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/npc/Faction.h"
#include "game/npc/FactionsManager.h"
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {

Ref<Player> CurrentHero() {
    const auto manager = PlayerManager::Instance();
    return manager ? manager->Player : nullptr;
}

Ref<HitEntity> WholeEntity(Ref<HitEntity> entity) {
    const auto bodyPart = entity.As<BodyPartDamageReciever>();
    // Follows a single step: what the body part names is returned as it is, even if empty.
    return bodyPart ? bodyPart->RerouteEntity : entity;
}

Ref<HitEntity> EntityOn(Ref<Collider> collider) {
    return collider ? WholeEntity(collider->GetNode()->Get<HitEntity>()) : nullptr;
}

bool IsFriendOf(const HitEntity& entity, const HitEntity& other) {
    // Any relation other than Friendly gives false.
    return FactionsManager::Instance()->GetRelations(entity.Faction, other.Faction) == Relations::Friendly;
}

Ray CrosshairRay() {
    const auto targeting = TargetManager::Instance();
    // The target manager's own camera goes first, and the main one stands in when it has none.
    const auto camera = targeting->Camera ? targeting->Camera : Camera::Main();
    return camera->ScreenPointToRay(Vec2(targeting->CurrCrosshairPosition()));
}

}  // namespace game
