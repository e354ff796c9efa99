/*
 * Sets up the hero's long-term goals and the two places that show them. Each goal becomes a child
 * node of the hub with its own component, texts, icon and gem reward. A hidden banner goes to the
 * hub's GameEventManager, and outside the arena a window is added whose panel receives a list
 * holder and a template for its lines. The hub must already carry its GameEventManager when
 * AddAchievements is called.
 */
#include "content/interface/Dialogs.h"
#include "content/quests/MapMarks.h"
#include "content/quests/Missions.h"
#include "content/quests/QuestPanels.h"
#include "engine/scene/Template.h"
#include "game/world/GameEventManager.h"
#include "game/world/TurnOffIn10sec.h"
#include "game/world/achievements/AchievementKinds.h"
#include "game/world/achievements/AchievmentPanel.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

/// The name is the key of the stored record, so it must never change.
template <class Kind>
Ref<Kind> AddGoal(Ref<Node> hub, std::string name, std::string description, std::string_view icon, int gems) {
    // The name serves both the node and the record, so the node is made first and the string is
    // moved only afterwards.
    const auto goal = hub->AddChild(name)->Add<Kind>();
    goal->achievementName = std::move(name);
    goal->achievementDiscription = std::move(description);
    goal->achievementPicture = MapIcon(icon, palette::Orange);
    // One number sets both rewards: 30 gems also bring 20 * 30 = 600 experience.
    goal->Rewards = {.ExperienceReward = 20 * gems, .MoneyReward = gems, .RewardInGems = true};
    return goal;
}

// The counts in the descriptions are only text here: AddGoal passes them on as words, so rewording
// "200 people" doesn't change what the goal counts. The goals that need a list of targets get it
// through the Ref that AddGoal returns.
void AddGoals(Ref<Node> hub) {
    AddGoal<KillAchievement>(hub, "One-Cape Army", "Defeat 200 people.", "sword", 30);
    AddGoal<DieAchievment>(hub, "Hard to Keep Down", "Die 20 times.", "heart-broken", 10);
    AddGoal<GetLevellAchievement>(hub, "Rising Star", "Reach level 3.", "star", 5);
    AddGoal<GetStoreAchievement>(hub, "Regular Customer", "Buy 10 things in the shop.", "cart", 10);
    AddGoal<DrownTankAchievement>(hub, "Fish Tank", "Sink a tank.", "fish", 15);
    AddGoal<CarThiefAchievement>(hub, "Test Driver", "Take a taxi, a van, a pickup, a coupe and a police car.", "car",
                                 15)
        ->carsYouNeed = {VehicleList::Taxi, VehicleList::Van, VehicleList::Pickup, VehicleList::Coupe,
                         VehicleList::Police};
    // The four causes match the four in the description, so change both together.
    AddGoal<SuicideAchievment>(hub, "Tried Everything", "Drown, fall, get blown up and get shot.", "hospital", 15)
        ->deathYouNeed = {DethType::Drowing, DethType::Falling, DethType::Explosion, DethType::Shooting};
    AddGoal<TaxiDriverAchievement>(hub, "Day Job", "Drive a taxi for 600 seconds in all.", "taxi", 10);
    AddGoal<GetVantorCollectionAchievement>(hub, "Masquerade", "Find all five masks. They lie at street level.",
                                            "glasses", 20);
    AddGoal<GetQuellinCollectionAchievement>(hub, "Cloakroom", "Find all five cloaks. They lie on the roofs.", "hanger",
                                             25);
    AddGoal<GetZephyrinCollectionAchievement>(hub, "Edge of Town", "Find all five swords. They lie along the coast.",
                                              "compass", 25);
}

/// On the game's display, so that it waits while a screen such as the shop or the pause menu hides the display, and
/// counts its seconds from when the player sees it. It sits in the gap between the hero's bars and the purses.
Ref<Node> AddBanner(const PlayScene& scene) {
    const Ref<Node> layer = AddCanvas(scene.Hud, "Banners", 6);
    SetArea(layer, Inset());
    const Ref<Node> banner = AddCard(layer, "AchievementBanner", At(anchor::Top, {110, -22}, {540, 104}));
    banner->Get<ui::Image>()->TakesPointers = false;
    AddPicture(banner, "Picture", At(anchor::Left, {12, 0}, {80, 80}));
    // The left inset clears the picture, which ends at 12 + 80 = 92 and so leaves a gap of 12.
    AddLabel(banner, "AchevmentNameText", Inset(104, 8, 16, 8), "",
             {.Size = 40, .Tint = theme::Highlight, .Bold = true});
    banner->Add<TurnOffIn10sec>();
    // Starts hidden, since its picture and text are still empty.
    banner->SetActive(false);
    return banner;
}

// Fills the root that the template hands over, and gives the line's component a reference to each
// part that changes from goal to goal. The texts therefore start empty.
void BuildListLine(Ref<Node> root) {
    SetArea(root, At(anchor::Center, {}, {1100, 116}));
    MakeCard(root, theme::Plain);
    const auto line = root->Add<AchievementPanelItem>();
    line->AchievIcon = AddPicture(root, "Icon", At(anchor::Left, {16, 0}, {84, 84}));
    // The right inset of 380 keeps the texts off the gauge, which reaches 100 + 260 = 360 in from
    // the right edge.
    line->AchievName =
        AddLabel(root, "Name", Inset(120, 10, 380, 58), "", {.Size = 38, .Horizontal = ui::Align::Start, .Bold = true});
    line->AchievDescription = AddLabel(root, "Description", Inset(120, 60, 380, 10), "",
                                       {.Size = 27, .Horizontal = ui::Align::Start, .Tint = palette::Pearl});
    line->StatusSlider = AddGauge(root, "Progress", At(anchor::Right, {-100, 0}, {260, 44}), theme::Good);
    // Shares the gauge's rectangle, so that the count reads across the bar.
    line->StatusText = AddLabel(root, "Count", At(anchor::Right, {-100, 0}, {260, 44}), "", {.Size = 28, .Bold = true});
    // Both trophies fill the same square and differ only in tint, so just one of them should be
    // active at a time.
    line->DoneContrainer =
        AddPicture(root, "Done", At(anchor::Right, {-20, 0}, {60, 60}), Font::Icon("trophy"), theme::Highlight)
            ->GetNode();
    line->NotDoneContainer =
        AddPicture(root, "Open", At(anchor::Right, {-20, 0}, {60, 60}), Font::Icon("trophy"), theme::Inset)->GetNode();
}

}  // namespace

void AddAchievements(const PlayScene& scene, Ref<Node> hub) {
    AddGoals(hub);
    // Must stay above the arena's return, or a match would have goals but no banner to announce
    // them.
    hub->Get<GameEventManager>()->achievmentUI = AddBanner(scene);
    // A match still counts towards them, and says so when one is won, but leaves the list to the city.
    if (scene.Kind == PlayScene::Variant::Arena) return;
    const Ref<Node> card = AddHudWindow(scene, "Achievements", "trophy", Shortcut::Achievements, Key::K);
    const auto panel = card->Add<AchievmentPanel>();
    panel->achievHolder = AddLineList(card, Inset(40, 140, 40, 40));
    // BuildListLine knows nothing of a particular goal, so one template serves for any line.
    panel->AchievPanelItem = Template("AchievementLine", BuildListLine);
}

}  // namespace content
