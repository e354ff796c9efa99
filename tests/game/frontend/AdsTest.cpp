/*
 * Plays through rewarded and fullscreen ads with a fake ad client, from the offer of help to the
 * answer its callback gets. An offer opens the yes/no question, a click on yes starts the ad with
 * game time stopped, and the end of the ad decides whether help is given. The callbacks append to
 * one list, so its contents show both the order of the answers and which offers are still open.
 */
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/ads/AdsController.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

// Stands in for a real kind of help and counts how often it was granted, so a test can tell a
// reward from a mere answer.
struct CountedHelp : HelpfulAds {
    HelpfullAdsType Kind = HelpfullAdsType::None;
    int Given = 0;

    HelpfullAdsType HelpType() const override { return Kind; }
    void HelpAccepted() override { ++Given; }
};

class AdsTest : public EngineTest {
public:
    void StartAds() {
        Build("Ads", [](Ref<Node> node) { node->Add<AdsController>(); });
        Build("Question", [this](Ref<Node> node) {
            question = node->Add<UniversalYesNoPanel>();
            question->Content = question->HeaderContent = node->AddChild("Content");
            question->HeaderText = question->MessageText = node->Add<ui::Text>();
            question->YesButton = node->Add<ui::Button>();
        });
        Build("Help", [this](Ref<Node> node) {
            node->Add<HelpfullAdsManager>();
            heal = node->Add<CountedHelp>();
            heal->Kind = HelpfullAdsType::Heal;
            node->Add<CountedHelp>()->Kind = HelpfullAdsType::Stamina;
        });
        // Gives the three separately built nodes some frames to start before a test makes an
        // offer.
        RunFrames(3);
    }
    void Offer(HelpfullAdsType kind) {
        HelpfullAdsManager::Instance()->OfferAssistance(kind, [this](bool helped) { answers.push_back(helped); });
    }

    Ref<UniversalYesNoPanel> question;
    Ref<CountedHelp> heal;
    std::vector<bool> answers;
};

TEST_F(AdsTest, AWatchedAdHealsBeforePlayGoesOnAndNoOtherOfferPushesIn) {
    StartAds();
    Offer(HelpfullAdsType::Heal);
    // While the first question is open, a second offer is answered false at once. The list then
    // holds that one answer, and the first offer is still waiting.
    Offer(HelpfullAdsType::Stamina);
    EXPECT_THAT(answers, ElementsAre(false));

    question->YesClick();
    RunFrames();
    ASSERT_EQ(Time::Scale(), 0);
    ASSERT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 5s));
    EXPECT_EQ(heal->Given, 1);

    RunFor(10s);
    Offer(HelpfullAdsType::Heal);
    EXPECT_THAT(answers, ElementsAre(false, true, false)) << "the next ad is two minutes away";
}

TEST_F(AdsTest, AnAdClosedEarlyGivesNothing) {
    StartAds();
    Offer(HelpfullAdsType::Heal);
    question->YesClick();
    RunFor(1s);
    // The ad is cut off after one second, so the offer is answered false, no help is counted and
    // game time runs again.
    Scenes::Find<AdClient>()->Close();
    RunFor(5s);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(heal->Given, 0);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(AdsTest, InterstitialsKeepTheirDistance) {
    StartAds();
    // Expected times since the start on the real clock: the first ad is ready at 120 s, and the
    // next one 80 s after the first was shown. The 130 s limit leaves room for either wait.
    for (const float expected : {120.0f, 200.0f}) {
        ASSERT_TRUE(RunUntil(AdsManager::IsFullscreenReady, 130s));
        EXPECT_NEAR(Time::RealNow(), expected, 0.1);
        AdsManager::ShowFullscreenAd();
    }
}

TEST_F(AdsTest, ADeadNetworkFallsBackOnHouseAds) {
    // The failures are set before the ads are built, so the very first requests already meet them.
    // Fullscreen ads have a fallback, rewarded ones do not.
    AdClient::Network() = {.InterstitialFails = true, .RewardedFails = true};
    StartAds();
    RunFor(121s);
    EXPECT_TRUE(AdsManager::IsFullscreenReady());
    EXPECT_FALSE(AdsManager::IsRewardReady());
}

}  // namespace
