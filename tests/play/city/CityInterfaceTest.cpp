#include "content/interface/kit/Widgets.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameManager.h"
#include "game/frontend/DangerIndicator.h"
#include "game/frontend/InGameLogManager.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/AmmoShop.h"
#include "game/shop/ShopManager.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"
#include "game/world/quests/QwestTimerManager.h"
#include "play/CityTest.h"
#include "play/MenuTest.h"
#include "play/Missions.h"

using namespace engine;

namespace {

/// Something of the interface that a player sees, and where on the screen.
struct Seen {
    Ref<Node> Item;
    Rect2 Box;
    bool Round;  ///< Square controls are drawn as discs.
    std::string Path() const { return Item->Path(); }
};

bool Visible(const Ref<Node>& node) {
    const Ref<ui::Canvas> canvas = node->GetInParents<ui::Canvas>();
    if (!canvas || !canvas->IsLive()) return false;
    for (Ref<Node> up = node; up; up = up->Parent()) {
        if (const auto group = up->Get<ui::Group>(); group && group->Enabled() && group->Alpha <= 0) return false;
    }
    return true;
}

/// What lies under the cover of a card shown on top, from an interface drawn above its own, as a reminder over the
/// menu, is out of play until that goes.
bool UnderACover(const Ref<Node>& node, Rect2 box) {
    const std::vector<Ref<Node>> over = ui::Interface::NodesAt(box.Center());
    if (over.empty()) return false;
    const Ref<ui::Canvas> own = node->GetInParents<ui::Canvas>();
    const Ref<ui::Canvas> top = over.front()->GetInParents<ui::Canvas>();
    return top && own && top != own && top->Order > own->Order;
}

/// Scrolled lists cut their rows off on purpose.
bool Clipped(const Ref<Node>& node) {
    for (Ref<Node> up = node->Parent(); up; up = up->Parent()) {
        if (up->Get<ui::ClipArea>()) return true;
    }
    return false;
}

/// Only the width that its letters take, placed as it is aligned.
Rect2 LettersOf(const ui::Text& text, Rect2 box) {
    const float width =
        std::min(text.PreferredSize().x * text.GetNode()->GetInParents<ui::Canvas>()->ScaleFactor(), box.Size.x);
    const float slack = box.Size.x - width;
    const float shift = text.Horizontal == ui::Align::Start ? 0 : text.Horizontal == ui::Align::End ? slack : slack / 2;
    return {{box.Min.x + shift, box.Min.y}, {width, box.Size.y}};
}

/// Rows of a scrolled list count too when `withClipped`, as for their letters, which are read wherever they scroll.
template <typename T>
std::vector<Seen> SeenNow(bool withClipped = false) {
    std::vector<Seen> found;
    for (const Ref<T>& item : Scenes::FindAll<T>()) {
        const Ref<Node> node = item->GetNode();
        if (!Visible(node) || (!withClipped && Clipped(node))) continue;
        Rect2 box = node->Get<ui::Rect>()->ScreenRect();
        if (UnderACover(node, box)) continue;
        if constexpr (std::is_same_v<T, ui::Text>) {
            if (item->Content.empty()) continue;
            box = LettersOf(*item, box);
        }
        found.push_back({node, box, std::abs(box.Size.x - box.Size.y) < 1});
    }
    return found;
}

/// Whether a disc reaches into a box.
bool Reaches(const Seen& disc, Rect2 box) {
    const Vec2 nearest = glm::clamp(disc.Box.Center(), box.Min, box.Max());
    return Distance(nearest, disc.Box.Center()) + 1 < disc.Box.Size.x / 2;
}

bool Overlap(const Seen& a, const Seen& b) {
    if (a.Round && b.Round) {
        return Distance(a.Box.Center(), b.Box.Center()) + 1 < (a.Box.Size.x + b.Box.Size.x) / 2;
    }
    if (a.Round || b.Round) return a.Round ? Reaches(a, b.Box) && Overlap({a.Item, a.Box, false}, b) : Overlap(b, a);
    const Rect2 both = a.Box.Intersection(b.Box);
    return both.Size.x > 1 && both.Size.y > 1;
}

bool Inside(Rect2 box, Rect2 screen) {
    constexpr float Rounding = 0.5f;
    return box.Min.x > -Rounding && box.Min.y > -Rounding && box.Max().x < screen.Max().x + Rounding &&
           box.Max().y < screen.Max().y + Rounding;
}

/// How much of a control's face, a disc or its whole rectangle, lies under a box, as a share.
float Covered(const Seen& control, Rect2 box) {
    constexpr int Steps = 40;
    int face = 0;
    int under = 0;
    for (int row = 0; row < Steps; ++row) {
        for (int column = 0; column < Steps; ++column) {
            const Vec2 point = control.Box.Min + control.Box.Size * (Vec2(column, row) + 0.5f) / float(Steps);
            if (control.Round && Distance(point, control.Box.Center()) > control.Box.Size.x / 2) continue;
            ++face;
            under += box.Contains(point);
        }
    }
    return float(under) / float(std::max(face, 1));
}

/// A key that stands beside something which takes the finger, as a station's number beside its mark on the metro's
/// map, is a cap and nothing else: it is as tall as a cap must be, and need not be as big as a button.
bool IsItsOwnKeyCap(const Seen& control) {
    const Ref<Node> cap = control.Item->Find("KeyCap");
    return cap && Distance(cap->Get<ui::Rect>()->ScreenRect().Size, control.Box.Size) < 1;
}

/// A key cap sits at the edge or the corner of what it labels, and leaves most of its face in view: its caption's
/// letters and a switch's knob stay clear of it.
void ExpectCapsBeside(const std::vector<Seen>& controls) {
    constexpr float MostCovered = 0.25f;
    for (const Seen& control : controls) {
        const Ref<Node> cap = control.Item->Find("KeyCap");
        if (!cap || !cap->ActiveInScene() || IsItsOwnKeyCap(control)) continue;
        const Rect2 capBox = cap->Get<ui::Rect>()->ScreenRect();
        const float covered = Covered(control, capBox);
        EXPECT_LE(covered, MostCovered) << control.Path() << " is hidden by its key cap, " << covered * 100 << "%";
        for (const Ref<ui::Text>& text : control.Item->GetAllInChildren<ui::Text>()) {
            if (text->GetNode()->IsWithin(cap) || text->Content.empty()) continue;
            const Seen letters{text->GetNode(), LettersOf(*text, text->GetNode()->Get<ui::Rect>()->ScreenRect()),
                               false};
            EXPECT_FALSE(Overlap(letters, {cap, capBox, false})) << letters.Path() << " lies under its key cap";
        }
        if (const auto toggle = control.Item->Get<ui::Toggle>()) {
            for (const Ref<Node>& mark : {toggle->OnMark, toggle->OffMark}) {
                if (!mark || !mark->ActiveInScene()) continue;
                const Ref<Node> knob = mark->Find("Knob") ? mark->Find("Knob") : mark;
                EXPECT_FALSE(Overlap({knob, knob->Get<ui::Rect>()->ScreenRect(), true}, {cap, capBox, false}))
                    << knob->Path() << " lies under its switch's key cap";
            }
        }
    }
}

/// A key cap lies wholly on a card, or wholly off it: one across a card's edge, over it or peeking out from under it,
/// reads as a part of neither.
void ExpectCapsClearOfCardEdges() {
    std::vector<Seen> cards;
    for (const Ref<ui::Image>& image : Scenes::FindAll<ui::Image>()) {
        const Ref<Node> node = image->GetNode();
        if (image->Picture != content::RoundedSprite() || node->Name() == "KeyCap" || !Visible(node) || Clipped(node))
            continue;
        cards.push_back({node, node->Get<ui::Rect>()->ScreenRect(), false});
    }
    for (const Ref<ui::Image>& image : Scenes::FindAll<ui::Image>()) {
        const Ref<Node> cap = image->GetNode();
        if (cap->Name() != "KeyCap" || !Visible(cap) || Clipped(cap)) continue;
        const Rect2 capBox = cap->Get<ui::Rect>()->ScreenRect();
        for (const Seen& card : cards) {
            if (cap->IsWithin(card.Item) || card.Item->IsWithin(cap->Parent())) continue;
            const Rect2 both = capBox.Intersection(card.Box);
            const bool touches = both.Size.x > 1 && both.Size.y > 1;
            const bool onIt = Distance(both.Size, capBox.Size) < 1;
            EXPECT_FALSE(touches && !onIt) << cap->Path() << " lies across the edge of " << card.Path();
        }
    }
}

/// No control lies over another or leaves the screen, nor does any text, and no text reaches over the edge of a
/// control. Every key cap stands tall enough to read, beside its control, and every text and button is big enough to
/// read or to hit, however small the screen.
void ExpectTidy() {
    constexpr float LeastKeyCap = 16;  // Pixels.
    constexpr float LeastLetters = 11;
    constexpr float LeastButton = 30;  // Pixels across, either way.
    const Rect2 screen{{}, Platform::ScreenSize()};
    const std::vector<Seen> controls = SeenNow<ui::Control>();
    const std::vector<Seen> texts = SeenNow<ui::Text>();
    for (const Seen& text : texts) {
        if (text.Item->Parent()->Name() == "KeyCap") {
            EXPECT_GE(text.Box.Size.y, LeastKeyCap) << text.Path() << " is too small to read";
        }
    }
    for (const Seen& text : SeenNow<ui::Text>(true)) {
        EXPECT_GE(text.Item->Get<ui::Text>()->ShownPixels(), LeastLetters) << text.Path() << "'s letters are too small";
    }
    ExpectCapsBeside(controls);
    ExpectCapsClearOfCardEdges();
    for (const Seen& button : SeenNow<ui::Button>()) {
        if (IsItsOwnKeyCap(button)) continue;
        EXPECT_GE(std::min(button.Box.Size.x, button.Box.Size.y), LeastButton)
            << button.Path() << " is too small to hit";
    }
    for (const std::vector<Seen>& all : {controls, texts}) {
        for (auto a = all.begin(); a != all.end(); ++a) {
            EXPECT_TRUE(Inside(a->Box, screen)) << a->Path() << " is cut off";
            for (auto b = all.begin(); b != a; ++b)
                EXPECT_FALSE(Overlap(*a, *b)) << a->Path() << " lies over " << b->Path();
        }
    }
    for (const Seen& text : texts) {
        for (const Seen& control : controls) {
            if (text.Item->IsWithin(control.Item) || control.Item->IsWithin(text.Item)) continue;
            // One that lies wholly on it is its caption, as a level's name on its button.
            if (Distance(text.Box.Intersection(control.Box).Size, text.Box.Size) < 1) continue;
            EXPECT_FALSE(Overlap({text.Item, text.Box, false}, control))
                << text.Path() << " lies on " << control.Path();
        }
    }
}

/// What the game may say at once: lines in the feed, a danger, a timed quest's clock, and that the police want him.
void SayEverything() {
    game::FactionsManager::Instance()->ChangePlayerRelations(game::Faction::Police, -3);
    const auto feed = game::InGameLogManager::Instance();
    feed->RegisterNewMessage(game::MessageType::QuestStart, "Welcome to Capeside");
    feed->RegisterNewMessage(game::MessageType::Experience, "1200");
    feed->RegisterNewMessage(game::MessageType::SitInCar, "Police car, a long name for a car");
    game::DangerIndicator::Instance()->Activate(game::DangerReason::TooHigh);
}

/// Each shape of screen is a test of its own, so that they run side by side.
constexpr Vec2 Screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {800, 600}};

std::string SizeName(Vec2 screen) { return fmt::format("{}x{}", screen.x, screen.y); }

class PlayCityInterface : public CityTest, public testing::WithParamInterface<Vec2> {
protected:
    PlayCityInterface() { Platform::Device().ScreenSize = GetParam(); }
};

TEST_P(PlayCityInterface, NothingOverlapsOrIsCutOff) {
    StartCity();
    // Purses as full as a long game fills them, in the widest digits, and the police after a few crimes.
    game::PlayerInfoManager::SetMoney(8888888);
    game::PlayerInfoManager::SetGems(888888);
    game::FactionsManager::Instance()->ChangePlayerRelations(game::Faction::Police, -3);
    Grant(content::items::ForceField);  // And the shield's charge.
    RunFrames(2);
    ASSERT_TRUE(Shown("Wanted") && Shown("ShieldCharge"));
    const std::string size = SizeName(GetParam());
    ExpectTidy();
    // The whole screen is drawn, up to its top and right edges, whatever the size of the window the tests opened.
    const Texture picture = Shot("screen-" + size + "-play");
    ASSERT_EQ(Vec2(picture.Width, picture.Height), GetParam());
    const auto black = [&](int x, int y) { return picture.Pixels[y * picture.Width + x] == colors::Black.Packed(); };
    for (const int y : {0, picture.Height - 1}) {
        int blacks = 0;
        for (int x = 0; x < picture.Width; ++x) blacks += black(x, y);
        EXPECT_LT(blacks, picture.Width / 2) << "row " << y;
    }
    int blacks = 0;
    for (int y = 0; y < picture.Height; ++y) blacks += black(picture.Width - 1, y);
    EXPECT_LT(blacks, picture.Height / 2) << "right edge";
    for (const std::string opens :
         {"PauseButton", "MapButton", "UpgradesButton", "QuestsButton", "AchievementsButton", "ShopButton"}) {
        SCOPED_TRACE(opens);
        Tap(opens);
        RunFor(0.6s);
        // An item for sale, so that the buy button shows with its key cap.
        if (opens == "ShopButton") {
            Tap(game::ShopManager::Instance()->Links.Elements->Find("Powers")->FindDescendant("Rope"));
            RunFor(0.3s);
            EXPECT_TRUE(Shown("BuyButton"));
        }
        ExpectTidy();
        Shot("screen-" + size + "-" + opens);
        TapKey(Key::Escape);
        RunFor(0.6s);
    }
    // Every shelf of the shop, by the keys of its categories.
    Tap("ShopButton");
    RunFor(0.6s);
    for (int category = 2; category <= 9; ++category) {
        SCOPED_TRACE(fmt::format("shop category {}", category));
        TapKey(Key(int(Key::Digit1) + category - 1));
        RunFor(0.4s);
        ExpectTidy();
        if (category == 2) Shot("screen-" + size + "-shop-weapons");
    }
}

TEST_P(PlayCityInterface, EveryPanelOfControlsFits) {
    StartCity();
    const Ref<game::ControlsPanelManager> panels = game::ControlsPanelManager::Instance();
    using enum game::ControlsType;
    struct Panel {
        game::ControlsType Type;
        int Sub;  ///< Of the hero's, or else -1.
        const char* Name;
    };
    for (const auto& [type, sub, name] :
         {Panel{Character, 0, "OnFoot"}, Panel{Character, 1, "Flying"}, Panel{Car, -1, "Car"}, Panel{Moto, -1, "Moto"},
          Panel{Bike, -1, "Bike"}, Panel{Tank, -1, "Tank"}, Panel{Copter, -1, "Copter"}, Panel{Mech, -1, "Mech"}}) {
        SCOPED_TRACE(name);
        panels->SwitchPanel(type);
        if (sub >= 0) panels->SwitchSubPanel(type, sub);
        SayEverything();
        RunFor(1.6s);
        ASSERT_TRUE(ShowsText("Police car") && ShowsText("too hight"));
        EXPECT_GT(SeenNow<ui::Control>().size(), 10);
        ExpectTidy();
    }
}

// Every button that comes and goes on foot, all at once, at the head of a station's stairs beside the metro's: with
// flight and the rope bought, a car parked there and a gun in his hand that wants reloading; and for the robot form,
// whose hero has neither powers nor guns, its button to turn into a car.
TEST_P(PlayCityInterface, EveryButtonOnFootFitsBesideTheOthers) {
    for (const bool robot : {false, true}) {
        SCOPED_TRACE(robot ? "the robot form" : "a car");
        StartCity();
        const Ref<game::Metro> station = game::MetroManager::Instance()->Metros[0];
        const Vec3 doorstep = station->EnterPoint->Position();
        const float away = station->GetNode()->Euler().y;  // His back to the stairs.
        std::vector<const char*> buttons{"MetroButton", "Transformation"};
        if (robot) {
            Grant(content::items::RobotForm);
        } else {
            buttons = {"MetroButton", "GetInButton", "FlyButton", "RopeButton", "ReloadButton", "AimButton"};
            Grant(content::items::Rope);
            Grant(content::items::Flight);
            Grant(content::items::WeaponId(game::WeaponNameList::Glock));
            Grant(content::items::AmmoId(game::AmmoTypes::mm9));
            DrawWeapon(game::WeaponNameList::Glock);
            ParkAndStandAtTheDoor(game::VehicleList::Taxi, doorstep + FromEuler(0, away, 0) * axis::Forward * 4.0f);
            TapKey(Key::MouseLeft);
        }
        PlaceHero(doorstep, away);
        // The rope's comes back a moment after he stops aiming.
        ASSERT_TRUE(
            RunUntil([&] { return std::ranges::all_of(buttons, [&](auto name) { return bool(Shown(name)); }); }, 5s));
        SayEverything();
        RunFor(0.5s);
        ExpectTidy();
        Shot("screen-" + SizeName(GetParam()) + (robot ? "-every-button-robot" : "-every-button"));
    }
}

// Three powers on the bar, one of them cooling down after its cast: its slot shows the cool-down over the dim socket
// with a single key cap, and nothing else on the screen is covered.
TEST_P(PlayCityInterface, ThePowerBarFitsWithAPowerCoolingDown) {
    StartCity();
    for (const int power : {content::items::GroundPunch, content::items::SonicStrike, content::items::LightningBolt})
        Grant(power);
    RunFor(7s);  // Until the lightning's first cool-down, from the start, is over.
    Tap("ThunderButton");
    ASSERT_TRUE(RunUntil([&] { return Shown("ThunderButton") && Shown("ThunderButtonSlot/Socket"); }, 3s));
    ExpectTidy();
    const auto caps = [&] {
        const auto shown = Shown("ThunderButtonSlot")->GetAllInChildren<ui::Image>();
        return std::ranges::count(shown, "KeyCap", [](const auto& cap) { return cap->GetNode()->Name(); });
    };
    const auto brightness = [&] { return Shown("ThunderButton/Icon")->Get<ui::Image>()->Tint.A; };
    EXPECT_EQ(caps(), 1);
    const float cooling = brightness();
    Shot("screen-" + SizeName(GetParam()) + "-power-cooling");

    ASSERT_TRUE(RunUntil([&] { return !Shown("ThunderButtonSlot/Socket"); }, 7s));
    EXPECT_EQ(caps(), 1);
    EXPECT_LT(cooling, brightness() * 0.6f) << "A cooling power's picture is dim";
}

// At the weapon stand, with a power on the bar: the stand's panel keeps clear of the controls left on the screen.
TEST_P(PlayCityInterface, TheWeaponStandsPanelFitsBetweenTheControls) {
    StartCity();
    Grant(content::items::LightningBolt);
    const Ref<Node> stand = Scenes::Find<game::AmmoShop>()->GetNode();
    PlaceHero(stand->PointToWorld({-1.8f, 0, 0}), Yaw(stand->Position() - stand->PointToWorld({-1.8f, 0, 0})));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("WeaponStandButton")); }, 3s));
    // Its button to look at the guns keeps clear of the feed and of the lines around it.
    SayEverything();
    RunFor(0.5s);
    ExpectTidy();
    Tap("WeaponStandButton");
    RunFor(3s);
    ASSERT_TRUE(Shown("WeaponStandPanel"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-weapon-stand");
}

/// Where a mark's icon shows on the full map's picture, in pixels.
Vec2 OnTheMap(Ref<Node> map, const game::MarkForMiniMap& mark) {
    const Rect2 picture = map->Get<ui::Rect>()->ScreenRect();
    const Vec3 share = game::MiniMap::Instance()->MiniMapCamera->WorldToViewport(mark.Icon()->GetNode()->Position());
    return picture.Min + Vec2(share) * picture.Size;
}

/// How wide a mark's icon shows on it, in pixels.
float WidthOnTheMap(Ref<Node> map, const game::MarkForMiniMap& mark) {
    const Ref<SpriteRenderer> icon = mark.Icon();
    const float metres = icon->GetNode()->LocalScale().x * icon->Size.x;
    return metres / (2 * game::MiniMap::Instance()->MiniMapCamera->OrthographicSize) *
           map->Get<ui::Rect>()->ScreenRect().Size.y;
}

/// The number key whose cap stands on the metro's map beside a station's mark, if one does.
std::optional<Key> KeyBeside(Ref<Node> map, const game::MarkForMiniMap& mark, std::size_t stations) {
    const float width = WidthOnTheMap(map, mark);
    for (std::size_t number = 1; number <= stations; ++number) {
        const Ref<Node> cap = map->FindDescendant(fmt::format("Station{}Button", number));
        if (!cap || !cap->ActiveInScene()) continue;
        const Vec2 at = cap->Get<ui::Rect>()->ScreenRect().Center();
        if (Distance(at, OnTheMap(map, mark)) < width && ui::Interface::ReachablePoint(cap))
            return Key(int(Key::Digit1) + int(number) - 1);
    }
    return std::nullopt;
}

// Round the line by train: at each station the metro's map shows the hero's arrow just above that station's mark, clear
// of it, and a finger on the next station's mark, twice, takes him there; or, every other ride, twice the number key
// whose cap stands by that mark. The station where he is shows no key.
TEST_P(PlayCityInterface, TheMetrosMapShowsTheHeroAtHisStation) {
    StartCity();
    const auto metro = game::MetroManager::Instance();
    const game::MarkForMiniMap& hero = *game::MiniMap::Instance()->PlayerMark->Get<game::MarkForMiniMap>();
    const std::size_t stations = metro->Metros.size();
    ASSERT_GE(stations, 3);
    const Ref<game::Metro> first = metro->Metros[0];
    PlaceHero(first->EnterPoint->Position(), first->GetNode()->Euler().y);
    for (std::size_t ride = 0; ride < stations; ++ride) {
        const Ref<game::Metro> here = metro->Metros[ride];
        const Ref<game::Metro> next = metro->Metros[(ride + 1) % stations];
        SCOPED_TRACE(fmt::format("station {}", ride));
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("MetroButton")); }, 3s));
        Tap("MetroButton");
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 10s));
        RunFor(0.6s);
        const Ref<Node> map = Shown("MetroScreen/FullMap");
        ASSERT_TRUE(map);
        const float width = WidthOnTheMap(map, *here->MetroMark);
        EXPECT_GT(width, 20);
        const Vec2 arrow = OnTheMap(map, hero) - OnTheMap(map, *here->MetroMark);
        const float touching = (width + WidthOnTheMap(map, hero)) / 2;
        EXPECT_NEAR(arrow.x, 0, 1) << "The arrow stands over the station's mark";
        EXPECT_NEAR(arrow.y, touching, 1) << "and touches it";
        if (ride == 0) {
            ExpectTidy();
            Shot("screen-" + SizeName(GetParam()) + "-metro");
        }
        EXPECT_FALSE(KeyBeside(map, *here->MetroMark, stations));
        const std::optional<Key> key = KeyBeside(map, *next->MetroMark, stations);
        ASSERT_TRUE(key);
        EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty());

        const Vec2 goal = OnTheMap(map, *next->MetroMark);
        ASSERT_TRUE(map->Get<ui::Rect>()->ContainsScreenPoint(goal));
        for (int tap = 0; tap < 2; ++tap) {
            if (ride % 2 == 1) {
                TapKey(*key);
                RunFrames(2);
                continue;
            }
            DeviceFeed::FingerDown(0, goal);
            RunFrames(2);
            DeviceFeed::FingerUp(0);
            RunFrames(2);
        }
        ASSERT_TRUE(RunUntil([&] { return !metro->InMetro; }, 6s));
        EXPECT_LT(Distance(HeroPosition(), next->EnterPoint->Position()), 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayCity, PlayCityInterface, testing::ValuesIn(Screens),
                         [](const auto& test) { return SizeName(test.param); });

class PlayQuestInterface : public Missions, public testing::WithParamInterface<Vec2> {
protected:
    PlayQuestInterface() { Platform::Device().ScreenSize = GetParam(); }
};

TEST_P(PlayQuestInterface, TheTaskShowsBesideTheArrowAndAfterItTheNext) {
    StartCity();
    AwaitQuests();
    EXPECT_FALSE(Shown("QuestTask"));
    const auto quest = WalkIntoStart("Welcome to Capeside");
    RunFor(0.6s);
    ASSERT_TRUE(Shown("ContinueDialog"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-dialog");
    ReadDialog();
    ASSERT_TRUE(IsActive(quest));
    EXPECT_TRUE(ShowsText("Welcome to Capeside: Cross the avenue"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-quest");
    WalkToTarget(quest);
    ReadDialog();
    EXPECT_TRUE(ShowsText("Meet Otto at the garage"));
    EXPECT_FALSE(ShowsText("Cross the avenue"));
}

// The list with a quest under way: its line, and the button that gives it up, which says so.
TEST_P(PlayQuestInterface, TheQuestListFitsWithAQuestUnderWay) {
    StartCity();
    AwaitQuests();
    TakeQuest("Welcome to Capeside");
    Tap("QuestsButton");
    RunFor(0.6s);
    ASSERT_TRUE(Shown("CancelQuestButton"));
    EXPECT_TRUE(ShowsText("Give up"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-quest-list");
}

TEST_P(PlayQuestInterface, TheFeedTheDangerBannerAndTheTaskLineKeepApart) {
    StartCity();
    AwaitQuests();
    TakeQuest("Welcome to Capeside");
    Grant(content::items::ForceField);
    SayEverything();
    RunFor(1.6s);
    ASSERT_TRUE(ShowsText("Police car") && ShowsText("too hight") && Shown("ShieldCharge"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-said");
}

// Each lesson's card, at the top or at the bottom, over the controls that stay in sight under it.
TEST_P(PlayQuestInterface, EachLessonsCardFits) {
    game::BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    for (const char* lesson : {"your health", "to run", "to jump", "to fight", "pink beacons"}) {
        SCOPED_TRACE(lesson);
        ASSERT_TRUE(RunUntil([&] { return ShowsText(lesson); }, 3s));
        RunFor(0.3s);
        ExpectTidy();
        if (lesson == std::string_view("pink beacons")) Shot("screen-" + SizeName(GetParam()) + "-lesson-below");
        TapKey(Key::Enter);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayCity, PlayQuestInterface, testing::ValuesIn(Screens),
                         [](const auto& test) { return SizeName(test.param); });

class PlayArenaInterface : public CityTest, public testing::WithParamInterface<Vec2> {
protected:
    PlayArenaInterface() { Platform::Device().ScreenSize = GetParam(); }
};

TEST_P(PlayArenaInterface, NothingOverlapsOrIsCutOffInTheAirOrOnTheGround) {
    StartCity(content::PlayScene::Variant::Arena);
    const std::string size = SizeName(GetParam());
    ExpectTidy();
    Shot("screen-" + size + "-arena-flight");
    Tap("ParachuteButton");
    ASSERT_TRUE(RunUntil([] { return game::GameplayFlowManager::Instance()->DropShip->Landed; }, 40s));
    RunFrames(2);
    ASSERT_TRUE(ShowsText("Stay inside the circle"));
    // The shield's charge shows while it is up, among the match's card and banners; the robot's body has none.
    Grant(content::items::ForceField);
    SayEverything();
    game::DangerIndicator::Instance()->Activate(game::DangerReason::GoToTheCircle);
    RunFor(1.6s);
    ASSERT_TRUE(ShowsText("Police car") && Shown("ShieldCharge"));
    ExpectTidy();
    Shot("screen-" + size + "-arena-shield");
    Grant(content::items::RobotForm);  // With its clock in the strip of power-ups.
    SayEverything();
    game::DangerIndicator::Instance()->Activate(game::DangerReason::GoToTheCircle);
    RunFor(1.6s);
    ASSERT_TRUE(ShowsText("Police car") && Shown("PowerUpStatus(Clone)"));
    ExpectTidy();
    const Rect2 card = Shown("Match")->Get<ui::Rect>()->ScreenRect();
    EXPECT_LE(card.Intersection(Shown("PowerUps")->Get<ui::Rect>()->ScreenRect()).Size.y, 0);
    Shot("screen-" + size + "-arena-landed");
    for (const std::string opens : {"PauseButton", "MapButton", "UpgradesButton", "ShopButton"}) {
        SCOPED_TRACE(opens);
        Tap(opens);
        RunFor(0.6s);
        ExpectTidy();
        TapKey(Key::Escape);
        RunFor(0.6s);
    }

    // The last one standing, and his card of points.
    const auto match = game::GameplayFlowManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return match->Zone->IsActive(); }, 20s));
    for (int kill = 0; kill < 12; ++kill) match->PlayerKillEnemy();
    match->PlayerHitEnemy(8000);
    match->AlivePlayers = 1;
    RunFor(2s);
    ASSERT_TRUE(ShowsText("Last one standing!"));
    ExpectTidy();
    Shot("screen-" + size + "-arena-won");
}

INSTANTIATE_TEST_SUITE_P(PlayArena, PlayArenaInterface, testing::ValuesIn(Screens),
                         [](const auto& test) { return SizeName(test.param); });

class PlayLevelInterface : public CityTest, public testing::WithParamInterface<Vec2> {
protected:
    PlayLevelInterface() { Platform::Device().ScreenSize = GetParam(); }
};

TEST_P(PlayLevelInterface, TheGoalTheClockAndWhatIsSaidKeepApart) {
    game::MApplication::Instance().CurrentLevel = 3;  // The longest goal.
    StartCity(content::PlayScene::Variant::Level);
    Grant(content::items::RobotForm);
    SayEverything();
    RunFor(1.6s);
    ASSERT_TRUE(ShowsText("Clear the gang's turf") && ShowsText("too hight") && Shown("PowerUpStatus(Clone)"));
    ExpectTidy();
    const Rect2 strip = Shown("PowerUps")->Get<ui::Rect>()->ScreenRect();
    for (const char* text : {"LevelTask", "DangerBanner", "QuestTimer"})
        EXPECT_LE(strip.Intersection(Shown(text)->Get<ui::Rect>()->ScreenRect()).Size.y, 0) << text;
    Shot("screen-" + SizeName(GetParam()) + "-level");

    game::QwestTimerManager::Instance()->AddAdditionalTime(-1000);
    RunFor(0.6s);
    ASSERT_TRUE(Shown("LoosePanel"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-level-lost");
}

INSTANTIATE_TEST_SUITE_P(PlayLevel, PlayLevelInterface, testing::ValuesIn(Screens),
                         [](const auto& test) { return SizeName(test.param); });

class PlayMenuInterface : public MenuTest, public testing::WithParamInterface<Vec2> {
protected:
    PlayMenuInterface() { Platform::Device().ScreenSize = GetParam(); }
};

TEST_P(PlayMenuInterface, NothingOverlapsOrIsCutOff) {
    LaunchToMenu();
    for (const std::string page : {"Main", "Levels", "Arena", "Settings", "Credits"}) {
        SCOPED_TRACE(page);
        if (page != "Main") Tap(page + "Button");
        RunFor(0.3s);
        ExpectTidy();
        Shot(fmt::format("screen-{}-menu-{}", SizeName(GetParam()), page));
        TapKey(Key::Escape);
    }
}

// A fall: the offer to play on, and after it, turned down, the screen that says what the next life keeps.
TEST_P(PlayMenuInterface, TheOfferToPlayOnAndTheDeathScreenRead) {
    LaunchToCity();
    Hero().OnHit(game::DamageType::Instant, nullptr, 10 * Hero().Health.Max, HeroPosition(), {}, 1);
    RunFor(0.6s);
    ASSERT_TRUE(Shown("NoButton"));
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-play-on");
    Tap("NoButton");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("Knocked out"); }, 3s)) << "as it is spelt out";
    ExpectTidy();
    Shot("screen-" + SizeName(GetParam()) + "-dead");
}

// What a new player reads before he plays: the privacy notice, the reminder in the menu, the training's offer and, in
// the city, the daily bonus.
TEST_P(PlayMenuInterface, ANewPlayersFirstScreensRead) {
    Launch();
    RunFor(0.3s);
    ASSERT_TRUE(Shown("AcceptButton"));
    ExpectTidy();
    Shot(fmt::format("screen-{}-consent", SizeName(GetParam())));
    Tap("AcceptButton");
    ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
    RunFor(0.5s);
    ExpectTidy();
    Shot(fmt::format("screen-{}-benchmark", SizeName(GetParam())));
    ASSERT_TRUE(RunUntilScene("Menu"));
    RunFor(1s);
    ExpectTidy();
    Shot(fmt::format("screen-{}-menu-reminder", SizeName(GetParam())));
    TapKey(Key::Enter);
    RunFor(0.5s);
    Tap("StartButton");
    RunFor(2s);
    ASSERT_TRUE(Shown("SkipTrainingButton"));
    ExpectTidy();
    Shot(fmt::format("screen-{}-menu-training", SizeName(GetParam())));
    TapKey(Key::S);
    ASSERT_TRUE(RunUntilScene("Game"));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("DailyBonus")); }, 3s));
    RunFor(0.6s);
    ExpectTidy();
    Shot(fmt::format("screen-{}-daily-bonus", SizeName(GetParam())));
}

// Changing the graphics puts up a notice to wait for a few frames over everything, at the bottom of the screen, where
// the menu has its banner.
TEST_P(PlayMenuInterface, TheNoticeToWaitStandsOverTheBanner) {
    LaunchToMenu();
    Tap("SettingsButton");
    RunFor(0.3s);
    Tap("HighButton");
    RunFrames(2);
    const Ref<Node> notice = Shown("WaitingPanel");
    ASSERT_TRUE(notice);
    const Ref<Node> banner = Shown("BannerPanel");
    ASSERT_TRUE(banner);
    const Rect2 strip = banner->Get<ui::Rect>()->ScreenRect();
    EXPECT_GT(strip.Size.y, 10);
    EXPECT_GE(notice->Get<ui::Rect>()->ScreenRect().Min.y, strip.Max().y);
}

TEST_P(PlayMenuInterface, TheSlowDevicesNoticeReads) {
    Options.Device.MemoryMegabytes = 512;
    Options.Device.ScreenSize = GetParam();  // A restart takes the machine from the options.
    Restart();
    Launch();
    Tap("AcceptButton");
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("PlayAnywayButton")); }, 20s));
    RunFor(0.5s);
    ExpectTidy();
    Shot(fmt::format("screen-{}-slow-device", SizeName(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(PlayCity, PlayMenuInterface, testing::ValuesIn(Screens),
                         [](const auto& test) { return SizeName(test.param); });

}  // namespace
