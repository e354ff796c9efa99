#include "game/core/Utils.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Utilities = EngineTest;

TEST_F(Utilities, SwitchingAWatchedNodeIsLoggedInADevelopmentBuildOnly) {
    const Ref<Node> door = Node::Create("Door");
    door->Add<WhatEnableYou>();
    EXPECT_FALSE(Logged("Door was"));
    Platform::Device().DevelopmentBuild = true;
    door->SetActive(false);
    EXPECT_TRUE(Logged("Door was disabled"));
}

}  // namespace
