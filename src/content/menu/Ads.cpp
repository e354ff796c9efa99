/*
 * Builds the advertising parts of the interface and wires them to the game's ad components. For
 * play, `AddAds` creates the help offers, then gives the house ad's panel to an AdsManager and the
 * waiting notice to the UIGame on the canvas's parent, so both canvas and UIGame must exist by
 * then. The menu instead gets a strip with a house banner in two widths. The house ad, the notice
 * and the banner picture start inactive.
 */
#include "content/menu/Ads.h"

#include "content/interface/Dialogs.h"
#include "content/kit/Painter.h"
#include "content/menu/MenuKit.h"
#include "engine/base/Enum.h"
#include "engine/ui/KeyBinding.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/ads/AdsController.h"
#include "game/frontend/ads/HelpfulAds.h"
#include "game/frontend/ads/HouseAds.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr int HouseAdOrder = 60;
// Each frame turns the spinner by 360 / 8 = 45 degrees.
constexpr int WaitingFrames = 8;
constexpr float TimeBetweenOffers = 60;  // Seconds.

// The gradient follows the width, but the text stays at 38 pixels, so a longer slogan must still
// fit the narrower banner.
SpritePtr BannerPicture(std::string name, int width) {
    return PaintedSprite(std::move(name), width, 90, [](Painter& paint) {
        paint.Fill(Brush::Linear({}, palette::Navy, {paint.Size().x, 0}, palette::Purple));
        paint.Text("Be the last one standing in the Arena", paint.Center(), 38, palette::White);
    });
}

// The benefit completes a sentence and so starts with a verb: "repair your vehicle" becomes "Watch
// a short ad to repair your vehicle?".
template <class Help>
Ref<Help> AddHelp(Ref<Node> manager, std::string name, const std::string& benefit) {
    const auto help = manager->AddChild(std::move(name))->Add<Help>();
    help->Message = "Watch a short ad to " + benefit + "?";
    return help;
}

// `gems` sets both the wording and the currency, which keeps them in step. The purpose brings its
// own leading space: 300 with " for energy" reads "get 300 money for energy".
void AddGift(Ref<Node> manager, HelpfullAdsType kind, int amount, bool gems, const std::string& purpose = {}) {
    const auto gift = AddHelp<MoneyAds>(manager, EnumName(kind),
                                        fmt::format("get {} {}{}", amount, gems ? "gems" : "money", purpose));
    gift->AdsType = kind;
    gift->ByGems = gems;
    gift->AddedMoney = amount;
}

void AddHelpOffers(const PlayScene& scene) {
    const auto manager = scene.AddManager<HelpfullAdsManager>("HelpfullAdsManager");
    manager->HelpTimerLength = TimeBetweenOffers;
    const Ref<Node> node = manager->GetNode();
    AddHelp<HealingAds>(node, "Heal", "get back on your feet");
    AddHelp<TimeAds>(node, "Time", "get more time");
    AddHelp<SecondBreathAds>(node, "Stamina", "catch your breath");
    AddHelp<RepairAds>(node, "VehicleRepair", "repair your vehicle");
    AddHelp<AmmoAds>(node, "Ammo", "get ammunition");
    AddHelp<ExperienceAds>(node, "Experience", "gain experience");
    AddHelp<RessurectAds>(node, "Ressurect", "return to life");
    AddGift(node, HelpfullAdsType::Money, 300, false);
    AddGift(node, HelpfullAdsType::FreeMoney, 1000, false);
    AddGift(node, HelpfullAdsType::FreeGems, 5, true);
    AddGift(node, HelpfullAdsType::Energy, 300, false, " for energy");
}

/// Gives the panel that holds it.
Ref<ui::Rect> AddHouseAd(const PlayScene& scene) {
    const Ref<Node> mainCanvas = scene.Canvas;
    // Beside the main canvas rather than inside it, so that the two can be shown and hidden apart.
    const Ref<Node> canvas = AddCanvas(mainCanvas->Parent(), "AdsCanvas", HouseAdOrder);
    const Ref<Node> holder = AddArea(canvas, "AdsFullscreenPanel");
    const Ref<Node> sheet = AddDuskSheet(holder);
    sheet->SetName("HouseAd");
    AddLogo(sheet, anchor::Center, {0, 160});
    AddLabel(sheet, "Slogan", At(anchor::Center, {0, -30}, {1400, 140}),
             "Six levels to beat, an arena to win,\nand a whole city to look after.", {.Size = 52});

    // After an arena match the picture leads to a link of its own; elsewhere, to the store.
    const Ref<OfflineAdsFullscreen> ad = scene.Kind == PlayScene::Variant::Arena
                                             ? Ref<OfflineAdsFullscreen>(sheet->Add<ExternalLinkFullscreen>())
                                             : sheet->Add<OfflineAdsFullscreen>();
    ad->mainCanvas = mainCanvas->Get<ui::Canvas>();
    ad->adsFullscreenCanvas = canvas->Get<ui::Canvas>();
    // The whole sheet can be clicked to follow the ad; the close button on it has a click of its
    // own.
    sheet->Add<ui::Button>()->Clicked.Subscribe(ad, &OfflineAdsFullscreen::Click);

    // The close button and the countdown share this corner, so that one can stand in the other's
    // place.
    const Area corner = At(anchor::TopRight, {-40, -40}, {100, 100});
    const auto close = AddIconButton(sheet, "HouseAdCloseButton", corner, "close", theme::Accent);
    close->Clicked.Subscribe(ad, &OfflineAdsFullscreen::CloseButtonClick);
    BindBackKey(close->GetNode());
    close->GetNode()->Add<ui::KeyBinding>(std::vector{Key::Enter});
    ad->countdown = AddCard(sheet, "Countdown", corner, theme::Plain);
    ad->countdownText = AddLabel(ad->countdown, "Seconds", Inset(), {}, {.Size = 56, .Bold = true});

    // Both are switched off, after all is wired. The caller gets the holder, while the ad
    // component sits on the sheet, so the ad shows only once both are active.
    sheet->SetActive(false);
    holder->SetActive(false);
    return holder->Get<ui::Rect>();
}

Ref<Node> AddAdNotice(Ref<Node> canvas) {
    const Ref<Node> sheet = AddSheet(canvas, "AdNotice")->GetNode();
    const auto spinner = sheet->Add<GifAnimator>();
    // The animator sits on the very panel it is given, which is switched off below.
    spinner->waitingPanel = sheet;
    for (int frame = 0; frame < WaitingFrames; ++frame) {
        // The arc starts at 315 for the first frame, then 270, and so on down to 0 for the last.
        // It spans 250 degrees, leaving a gap that makes the turning visible.
        const float from = 360 - 360 * float(frame + 1) / WaitingFrames;
        // `from` is captured by value because the picture is painted long after this loop has
        // moved on.
        spinner->sprites.push_back(PaintedSprite(fmt::format("Waiting{}", frame), 128, 128, [from](Painter& paint) {
            paint.Arc(paint.Center(), 60, 14, from, from + 250, theme::Highlight);
        }));
    }
    spinner->targetImage = AddPicture(sheet, "Spinner", At(anchor::Center, {}, {140, 140}), spinner->sprites.back());
    sheet->SetActive(false);
    return sheet;
}

}  // namespace

void AddAdsController() {
    const Ref<Node> node = Node::Create("AdsController");
    node->Add<AdsPrefabController>();
    node->Add<AdsController>();
}

Ref<Node> AddMenuBanner(Ref<Node> canvas, Ref<Node> panels) {
    const Ref<Node> strip = AddArea(canvas, "BannerPanel", BottomRow(0, 0));
    const Ref<Node> picture = AddSheet(strip, "HouseBanner", colors::White)->GetNode();
    const auto banner = picture->Add<OfflineAdsBanner>();
    banner->Land = BannerPicture("HouseBannerWide", 1600);
    // Half as wide as the other, with the same height and text.
    banner->Port = BannerPicture("HouseBannerNarrow", 800);
    picture->SetActive(false);

    const auto ads = canvas->Add<AdsManager>();
    ads->ActiveOnAwake = true;
    ads->BannerPanel = strip->Get<ui::Rect>();
    // Stretched between opposite corners of its parent but held by its top, so a change of height
    // moves the lower edge and can free the strip's room.
    ads->MainPanel = SetArea(panels, {anchor::BottomLeft, anchor::TopRight, anchor::Top, {}, {}});
    return strip;
}

void AddAds(PlayScene& scene) {
    AddHelpOffers(scene);
    // The right side of an assignment is evaluated first, so the house ad is complete before the
    // AdsManager is added.
    scene.Canvas->Add<AdsManager>()->AdsFullscreenPanel = AddHouseAd(scene);
    scene.Canvas->Parent()->Get<UIGame>()->WaitingPanel = AddAdNotice(scene.Canvas);
}

}  // namespace content
