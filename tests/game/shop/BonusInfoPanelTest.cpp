/*
 * Checks that showing the bonus panel empties its container: three old lines go in, and once some
 * frames have run no child may be left.
 */
#include "game/shop/bonuses/BonusInfoPanelManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using BonusInfoPanel = EngineTest;

TEST_F(BonusInfoPanel, ShowingItClearsEveryOldLine) {
    const Ref<Node> lines = Node::Create("Lines");
    for (int i = 0; i < 3; ++i) lines->AddChild("Line");
    Node::Create("Panel")->Add<BonusInfoPanelManager>()->ContentContainer = lines;
    BonusInfoPanelManager::Instance()->ShowInfo();
    RunFrames();
    EXPECT_TRUE(lines->Children().empty());
}

}  // namespace
