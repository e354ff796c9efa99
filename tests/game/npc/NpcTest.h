/*
 * Supplies tests with a complete NPC built from code instead of from assets. BuildNpc fills a
 * template with status, body, skeleton, weapon set and one controller template for each of three
 * kinds, and Npc() takes instances of it from the pool. Tests then change the single instance they
 * received, for example its faction or action type.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "game/combat/FightTest.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/controllers/BotHumanoidController.h"
#include "game/npc/controllers/SimpleHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/npc/controllers/WeaponForSmartHumanoidNPC.h"

/// The barest NPC that can stand, fight and fall, in a small world around the origin.
class NpcTest : public FightTest {
public:
    using Kind = game::BaseNPC::NPCControllerType;
    using NodeRef = engine::Ref<engine::Node>;

    // The base fixture is constructed first, so Services can be used here. NpcPrefab is a member
    // initialiser and therefore built before this body runs: BuildNpc must not depend on the
    // camera or the sector manager.
    NpcTest() {
        Services->Add<engine::Camera>()->IsMain = true;
        engine::Build("Sectors", [](NodeRef node) { node->Add<game::SectorManager>(); });
    }

    // Works for any controller type that has the three linked fields set below. The helpers sit on
    // the same node as the controller, so they come and go with it. No Sight is set; a test that
    // needs one adds its own.
    template <class Controller>
    static engine::Ref<game::BaseControllerNPC> Fighter(const std::string& name) {
        return engine::Template(name,
                                [](NodeRef node) {
                                    const auto controller = node->Add<Controller>();
                                    controller->AnimationController =
                                        node->Add<game::SmartHumanoidAnimationController>();
                                    controller->WeaponController = node->Add<game::SmartHumanoidWeaponController>();
                                    controller->NavMeshAgent = node->Add<engine::NavAgent>();
                                })
            ->template Get<Controller>();
    }

    // The template takes its name from the same enum value that the weapon inside it carries, so
    // name and content cannot drift apart.
    static engine::Ref<game::WeaponForSmartHumanoidNPC> SetWith(game::WeaponNameList weapon) {
        return engine::Template(engine::EnumName(weapon),
                                [&](NodeRef node) {
                                    // The new child is stored in the placeholder and in hand by
                                    // one chained assignment; the weapon is then hung below that
                                    // very node.
                                    const auto hand =
                                        node->Add<game::WeaponForSmartHumanoidNPC>()->RightHandWeaponPlaceholder =
                                            node->AddChild("Hand");
                                    hand->AddChild("Weapon")->Add<game::MeleeWeapon>()->WeaponNameInList = weapon;
                                })
            ->Get<game::WeaponForSmartHumanoidNPC>();
    }

    // Status comes first because the body refers to it. Parts that are reached through a link,
    // such as the rigid body, animator and hand, must be set here, since nothing else in the
    // fixture fills them in.
    static void BuildNpc(NodeRef node) {
        using namespace game;
        const auto status = node->Add<HumanoidStatusNPC>();
        status->Faction = Faction::Gang;
        // The ragdoll repeats the metarig/hips path of the model but puts a rigid body on the
        // hips. That body is what tests look for when they count corpses.
        status->Ragdoll = engine::Template("Ragdoll", [](NodeRef ragdoll) {
            ragdoll->AddChild("metarig")->AddChild("hips")->Add<engine::RigidBody>(60.0f);
        });
        const auto body = node->Add<HumanoidNPC>();
        body->StatusNpc = status;
        body->NPCRigidbody = node->Add<engine::RigidBody>(70.0f);
        // Frozen in place, so gravity and pushes do not move the NPC while a test runs the world.
        body->NPCRigidbody->SetFrozen(engine::Freeze::All);
        body->NPCAnimator = node->Add<engine::Animator>();
        body->RootModel = node->AddChild("Model");
        body->RootModel->AddChild("metarig")->AddChild("hips");
        body->SpecificNpcLinks = node->Add<SpecificNPCLinks>();
        // The model root stands in as the hand, since this skeleton has no arms.
        body->SpecificNpcLinks->RightHand = body->RootModel;
        body->SpecificNpcLinks->SmartActionType = ActionType::Neutral;
        body->SpecificNpcLinks->UsingWeapons = SetWith(WeaponNameList::Fists);
        const auto simple = engine::Template("Simple", [](NodeRef n) { n->Add<SimpleHumanoidController>(); });
        // Kinds left out of this map cannot be switched to: asking for Pedestrian throws, and a
        // test relies on that. Simple gets no animation, weapon or navigation helpers.
        body->Controllers = {{Kind::Simple, simple->Get<BaseControllerNPC>()},
                             {Kind::Smart, Fighter<SmartHumanoidController>("Smart")},
                             {Kind::Bot, Fighter<BotHumanoidController>("Bot")}};
    }

    // Without a position the NPC appears at the origin, so several such calls put them all on one
    // spot. The instance may have lived before, so whatever a test changes on it can come round
    // again.
    engine::Ref<game::HumanoidStatusNPC> Npc(engine::Vec3 position = {}) {
        return Pools->GetFromPool(NpcPrefab, position, {})->Get<game::HumanoidStatusNPC>();
    }

    NodeRef NpcPrefab = engine::Template("Npc", BuildNpc);
};
