/*
 * Covers three small components: a stay listener that does nothing, a template holder found
 * through its static Instance, and a logger of nodes being switched on and off. Each test builds
 * its own nodes and looks at the effect from outside, through a counter, the holder found or the
 * log.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Utils.h"
#include "game/frontend/hud/HudWidgets.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Utilities = EngineTest;

// Sits beside the empty listener on the same node and proves that stay messages still arrive
// there.
struct StayCounter : Component {
    int Stays = 0;
    void OnTriggerStay(Ref<Collider>) override { ++Stays; }
};

// The empty stay listener changes nothing: the trigger goes on telling its other listeners, and the visitor is left
// where it stands.
TEST_F(Utilities, AnEmptyStayListenerLeavesTheTriggerAndItsVisitorAlone) {
    const Ref<Node> zone = Node::Create("Zone");
    zone->Add<SphereCollider>(2.0f)->SetTrigger(true);
    zone->Add<ActivateOnTriggerStayHack>();
    const auto stays = zone->Add<StayCounter>();
    const Ref<Node> visitor = Node::Create("Visitor");
    visitor->SetPosition({0.5f, 0, 0});
    visitor->Add<SphereCollider>(0.3f);
    // Being kinematic, the visitor is not moved by gravity or contacts, so a change of place could
    // only come from the listener.
    visitor->Add<RigidBody>()->SetKinematic(true);
    RunFor(0.5s);
    EXPECT_GT(stays->Stays, 10);
    EXPECT_EQ(visitor->Position(), Vec3(0.5f, 0, 0));
    EXPECT_TRUE(zone->ActiveInScene());
    EXPECT_TRUE(visitor->ActiveInScene());
}

TEST_F(Utilities, TheSpaceCheckTemplateIsFoundWhereverItIsPlaced) {
    // Asked before a holder exists, so the empty answer must not be remembered: the next call has
    // to find the new one, even as a child of another node.
    EXPECT_FALSE(VisualiseCheckBox::Instance());
    const auto holder = Node::Create("Interface")->AddChild("Checks")->Add<VisualiseCheckBox>();
    holder->Prefab = Node::Create("Check");
    EXPECT_EQ(VisualiseCheckBox::Instance(), holder);
    EXPECT_EQ(VisualiseCheckBox::Instance()->Prefab->Name(), "Check");
}

TEST_F(Utilities, SwitchingAWatchedNodeIsLoggedInADevelopmentBuildOnly) {
    const Ref<Node> door = Node::Create("Door");
    door->Add<WhatEnableYou>();
    EXPECT_FALSE(Logged("Door was"));
    // Turned on only after the component was added, so the flag has to be looked at when the node
    // is switched and not just at the start.
    Platform::Device().DevelopmentBuild = true;
    door->SetActive(false);
    EXPECT_TRUE(Logged("Door was disabled"));
}

}  // namespace
