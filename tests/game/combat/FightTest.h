/*
 * Gives combat tests the services, a hero and simple targets to hurt. The constructor adds the
 * pool, faction and sound managers to one node and prepares a hero on a node that is switched off.
 * Tests then place entities with Dummy, let something harm them and read the damage with Lost.
 */
#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/sound/PointSoundManager.h"
#include "support/EngineTest.h"

/// The services that a fight needs, and a hero who has stats and health but is not in the scene.
class FightTest : public EngineTest {
public:
    FightTest() {
        using namespace game;
        Pools = Services->Add<PoolManager>();
        Factions = Services->Add<FactionsManager>();
        Services->Add<PointSoundManager>();

        const auto offStage = engine::Node::Create("Hero");
        // Switched off before anything is added, so the hero takes no part in the scene; his
        // health and the shared PlayerManager are therefore set up by hand below.
        offStage->SetActive(false);
        Hero = offStage->Add<Player>();
        Hero->Faction = Faction::Player;
        Hero->Health.Setup();
        const auto players = offStage->Add<PlayerManager>();
        players->Player = players->DefaulPlayer = Hero;
        engine::SceneInstance<PlayerManager>::Set(players);
    }

    /// A box of one metre with 1000 health.
    static engine::Ref<game::HitEntity> Dummy(engine::Vec3 position, game::Faction faction = game::Faction::Gang) {
        const auto node = engine::Node::Create("Dummy");
        node->SetPosition(position);
        node->SetLayer(game::layers::Character);
        // A kinematic body is not moved by forces or gravity, so a dummy stays at the distance
        // that the test gave it.
        node->Add<engine::RigidBody>()->SetKinematic(true);
        node->Add<engine::BoxCollider>();
        const auto entity = node->Add<game::HitEntity>();
        entity->Faction = faction;
        // Set before Initialization, and Lost measures from this maximum.
        entity->Health.Max = 1000;
        entity->Initialization();
        return entity;
    }

    static float Lost(engine::Ref<game::HitEntity> entity) { return entity->Health.Max - entity->Health.Current; }

    engine::Ref<engine::Node> Services = engine::Node::Create("Services");
    engine::Ref<game::PoolManager> Pools;
    engine::Ref<game::FactionsManager> Factions;
    engine::Ref<game::Player> Hero;
};
