/*
 * Checks the arithmetic of a character stat and what its displays make of it. A stat is changed
 * directly, and an attached display follows each change without being told separately, so the
 * tests read the text and scale of the nodes.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/player/stats/CharacterStat.h"
#include "game/player/stats/CharacterStatDisplay.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using CharacterStatTest = EngineTest;

TEST_F(CharacterStatTest, RegenerationFollowsItsRateAndStopsAtTheMaximum) {
    CharacterStat health;
    const auto regenerate = [&](float rate, int steps) {
        health.RegenPerSecond = rate;
        for (int step = 0; step < steps; ++step) health.DoFixedUpdate();
    };
    // Fifty steps make one second: 2 points, then 10 more, give 12. The 140 points of the last
    // call would lead to 152 and are held at 100.
    regenerate(2, 50);
    regenerate(10, 50);
    EXPECT_NEAR(health.Current, 12, 1e-3);
    regenerate(70, 100);
    EXPECT_EQ(health.Current, 100);
}

TEST_F(CharacterStatTest, AWorldBarShowsOnlyBetweenFullAndEmpty) {
    const Ref<Node> node = Node::Create("Bar");
    const Ref<Node> front = node->AddChild("Front");
    const auto text = front->Add<WorldText>();
    const auto bar = node->Add<WorldStatBar>();
    bar->SpriteFrontTrf = front;
    CharacterStat health;
    health.StatDisplay = bar;

    health.Setup(250, 250);
    EXPECT_FALSE(front->ActiveSelf());
    // 94 of 250 is 0.376, which scales the front directly and is written as 38 of 100 after
    // rounding.
    health.Set(94);
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_EQ(text->Content, "38/100");
    EXPECT_FLOAT_EQ(front->LocalScale().x, 0.376f);
    // 94 less 150 would be -56; the value stops at 0, and an empty bar hides just as a full one
    // does.
    health.Change(-150);
    EXPECT_EQ(health.Current, 0);
    EXPECT_FALSE(front->ActiveSelf());
}

TEST_F(CharacterStatTest, ATextShowsTheValueAsAWholeNumber) {
    const Ref<Node> node = Node::Create("Label");
    const auto text = node->Add<ui::Text>();
    CharacterStat shield;
    shield.StatDisplay = node->Add<StatText>();

    shield.Setup(250, 250);
    EXPECT_EQ(text->Content, "250");
    // Leaves 237.6, which must be rounded to 238 and not cut off to 237.
    shield.Change(-12.4f);
    EXPECT_EQ(text->Content, "238");
}

}  // namespace
