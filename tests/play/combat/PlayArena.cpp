#include "content/city/CityLayout.h"
#include "engine/animation/Cape.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Rect.h"
#include "game/combat/effects/Lightning.h"
#include "game/combat/powers/ThunderBolt.h"
#include "game/core/BaseProfile.h"
#include "game/npc/arena/ArenaWidgets.h"
#include "game/npc/arena/BotSpawnManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/npc/arena/ZoneDisplays.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

class PlayArena : public FightScene {
public:
    PlayArena() { StartCity(content::PlayScene::Variant::Arena); }

    static GameplayFlowManager& Match() { return *GameplayFlowManager::Instance(); }

    void Jump() {
        Tap("ParachuteButton");
        RunFor(2s);
        ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 40s));
    }

    /// How far the tip of the zone's arrow stands from its tail on the screen, in shares of the view.
    static Vec2 ArrowOnScreen() {
        const auto arrow = Scenes::Find<DirectionToZone>()->model;
        const auto camera = Camera::Main();
        return Vec2(camera->WorldToViewport(arrow->PointToWorld(axis::Forward * 0.5f)) -
                    camera->WorldToViewport(arrow->PointToWorld(axis::Forward * -0.4f)));
    }

    /// Whether the banner over the screen's middle hides any of the zone's arrow.
    bool BannerCoversTheArrow() {
        const Rect2 banner = Shown("DangerBanner")->Get<ui::Rect>()->ScreenRect();
        const auto arrow = Scenes::Find<DirectionToZone>()->model;
        for (const float along : {-0.4f, 0.0f, 0.55f}) {
            for (const float lift : {-0.3f, 0.3f}) {
                const Vec3 point = arrow->PointToWorld(axis::Forward * along) + axis::Up * lift;  // As it bobs.
                if (banner.Contains(Vec2(Camera::Main()->WorldToScreen(point)))) return true;
            }
        }
        return false;
    }

    /// Runs until the scene has been loaded anew.
    bool MatchRestarts() {
        const Ref<GameplayFlowManager> ended = &Match();
        return RunUntil([&] { return !ended; }, 25s);
    }
};

TEST_F(PlayArena, TheHeroJumpsIsCaughtOutsideTheZoneAndLoses) {
    EXPECT_TRUE(ShowsText("Kill: 0  Alive: 100"));
    EXPECT_TRUE(ShowsText("The zone starts on landing"));
    EXPECT_TRUE(ShowsText("Jump when you like"));
    EXPECT_FALSE(Shown("MoveStick") || Shown("FireButton"));
    EXPECT_FALSE(Shown("ShopButton")) << "The ship would fly on while the shop is open";
    RunFor(3s);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPersonBig);
    BaseProfile::StoreValue(1, "HeroIndex");
    Jump();
    RunFrames(2);
    EXPECT_FALSE(ShowsText("Jump when you like"));
    EXPECT_TRUE(StuffManager::AlredyEquiped(Match().SuperSuits.at(1)));
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_TRUE(Shown("MoveStick") && Shown("FireButton") && Shown("ShopButton"));
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_TRUE(ShowsText("Stay inside the circle. The last one standing wins!"));

    StageYard();
    RunFor(13s);
    EXPECT_FALSE(Shown("LandingHint")) << "It goes once read";
    EXPECT_FALSE(Match().Zone->IsActive());
    const auto shown = ShownTexts();
    const auto wait =
        std::ranges::find_if(shown, [](const std::string& text) { return text.starts_with("The zone starts in "); });
    ASSERT_NE(wait, shown.end()) << "Once down, the wait counts";
    EXPECT_NEAR(std::stoi(wait->substr(19)), std::ceil(-Match().SessionTime()), 0.5) << *wait;
    EXPECT_FALSE(Shown("CurrentCircle"));
    const float before = Hero().Health.Current;
    RunFor(4s);
    EXPECT_TRUE(ShowsText("Go to the circle!"));
    EXPECT_FALSE(ShowsText("The zone starts"));
    EXPECT_TRUE(Shown("CurrentCircle") && Shown("NextCircle/Mark"));
    EXPECT_FALSE(BannerCoversTheArrow());
    EXPECT_LT(Hero().Health.Current, before);
    const Vec3 center = Match().Zone->NextZoneCenter();
    const auto arrow = Scenes::Find<DirectionToZone>();
    EXPECT_TRUE(arrow->model->ActiveInScene());
    EXPECT_GT(Dot(arrow->GetNode()->Forward(), Normalized(Flat(center - HeroPosition()))), 0.99f);
    const auto& line = Scenes::Find<LineToCircle>()->GetNode()->Get<LineRenderer>()->Points;
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(Distance(line.back(), center), 200, 0.1);

    Hero().Health.Current = 1;
    ASSERT_TRUE(RunUntil([&] { return ShowsText("Better luck next time"); }, 10s));
    EXPECT_FALSE(arrow->model->ActiveInScene()) << "Nowhere to go, and over the result";
    EXPECT_TRUE(ShowsText("The next match starts in a moment"));
    EXPECT_FALSE(ShowsText("start over")) << "The city's word on a lost run";
    const Ref<GameplayFlowManager> ended = &Match();
    RunFor(6s);
    EXPECT_TRUE(ended && ShowsText("Better luck next time")) << "Up long enough to read";
    EXPECT_TRUE(MatchRestarts());
    EXPECT_EQ(GameplayFlowManager::DifficultyValue(), 85);
}

// The next match may take seconds to load, and that frame must not count as the flight's time: the ship would be
// past the zone's middle before the player sees it.
TEST_F(PlayArena, ASlowLoadOfTheNextMatchLeavesItsFlightWhole) {
    Jump();
    StageYard();
    RunFor(17s);
    Hero().Health.Current = 1;
    ASSERT_TRUE(MatchRestarts());
    RunFrameOf(3s);
    const DropShip& ship = *Match().DropShip;
    const Zone& zone = *Match().Zone;
    constexpr float StartShare = 0.8f;  // Of the zone's radius, where the flight begins.
    const float flown =
        StartShare * zone.StartZoneRadius - Distance(Flat(ship.GetNode()->Position()), Flat(zone.StartZoneCenter));
    EXPECT_LT(flown, ship.FlightVelocity * 0.2f) << "Metres flown in the loading frame";
    EXPECT_TRUE(ShowsText("Over the zone's middle in 11 s"));
}

// Until the ship takes it, the scene's camera stands in the street, where nobody saw it; the next match opens on the
// flight, not on a sweep up from the street, between the towers and through the ship's tail, nor closing in on the ship
// from across the city.
TEST_F(PlayArena, TheNextMatchOpensOnTheFlight) {
    Jump();
    StageYard();
    RunFor(17s);
    Hero().Health.Current = 1;
    ASSERT_TRUE(MatchRestarts());
    int flown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        const DropShip& ship = *Match().DropShip;
        if (!ship.playerInCargo) continue;
        ++flown;
        const Vec3 view = Camera::Main()->GetNode()->Position();
        ASSERT_GT(view.y, ship.FlightAltitude - 10) << "Frame " << frame;
        const float behind = Distance(view, ship.GetNode()->Position());
        ASSERT_TRUE(behind > 15 && behind < 50) << "Frame " << frame << ": " << behind << " m from the ship";
    }
    EXPECT_GT(flown, 50);
    EXPECT_FALSE(CameraManager::Instance()->IsInTransition());
}

TEST_F(PlayArena, UnderTheChuteTheHeroSlidesDownAWallAndTheLandingCounts) {
    ASSERT_TRUE(Locomotion().EnableClimbWalls) << "Climbing is the free power that is on from the start";
    Tap("ParachuteButton");
    RunFrames(2);
    ASSERT_TRUE(Match().DropShip->Parachute->ActiveSelf());
    // A box on a roof, and the hero coming down along its wall, facing it, close enough for a grip.
    StageBlock(Yard - axis::Up, {40, 1, 40}, layers::Terrain);
    StageBlock(Yard + Vec3(0, 0, 3), {6, 20, 6});
    PlaceHero(Yard + Vec3(0, 12, -0.6f));
    EXPECT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 6s))
        << "Held on the wall " << HeroPosition().y - Yard.y << " m up";
    EXPECT_FALSE(Locomotion().IsWallClimbing());
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.5f);
    RunFrames(2);
    EXPECT_FALSE(Match().DropShip->Parachute->ActiveSelf());
    EXPECT_FALSE(ShowsText("The zone starts on landing"));
    EXPECT_TRUE(Shown("JumpButton")) << "The controls come back with the landing";
}

// From the hold only roofs show, so the flight counts down to the middle; both its ends lie at the island's rim.
TEST_F(PlayArena, TheFlightCountsDownToTheMiddleAndAJumpThenLandsInsideTheNextCircle) {
    RunFrames(2);
    EXPECT_TRUE(ShowsText("Over the zone's middle in 1")) << "Some 10 s of 20 s across";
    EXPECT_FALSE(RunUntil([this] { return ShowsText("jump now!"); }, 8s));
    ASSERT_TRUE(RunUntil([this] { return ShowsText("jump now!"); }, 5s));
    Tap("ParachuteButton");
    RunFrames(2);
    EXPECT_FALSE(ShowsText("zone's middle"));
    ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 40s));
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 20s));
    const auto& zone = *Match().Zone;
    EXPECT_LT(Distance(Flat(HeroPosition()), Flat(zone.NextZoneCenter())), zone.NextZoneRadius());
    EXPECT_FALSE(ShowsText("Behind you"));
}

TEST_F(PlayArena, UnderTheChuteTheCapeHangsDownHisBackAndSwingsAgainOnceDown) {
    const auto cape = Hero().GetNode()->GetInChildren<Cape>();
    ASSERT_TRUE(cape && !cape->Chains.empty());
    Tap("ParachuteButton");
    RunFor(1s);
    // The whole way down is as fast as a run, and the rush of air would stand the cape up over his head.
    for (int quarter = 1; quarter <= 16; ++quarter) {
        RunFor(0.25s);
        ASSERT_FALSE(Match().DropShip->Landed);
        ASSERT_LT(HeroVelocity().y, -4);
        for (const auto& chain : cape->Chains) {
            EXPECT_LT(chain.back()->Position().y, chain.front()->Position().y - 0.5f)
                << 1 + quarter * 0.25f << " s down";
        }
    }
    ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 40s));
    RunFrames(2);
    EXPECT_TRUE(cape->Enabled());
}

TEST_F(PlayArena, TheDisplayAndTheMapHoldOnlyWhatAMatchHas) {
    Jump();
    EXPECT_TRUE(Shown("UpgradesButton") && Shown("MapButton"));
    EXPECT_FALSE(Shown("QuestsButton") || Shown("AchievementsButton"));
    // The match's buttons under the map stand together, with no gaps for those of the city.
    const Rect2 upgrades = Shown("UpgradesButton")->Get<ui::Rect>()->ScreenRect();
    const Rect2 shop = Shown("ShopButton")->Get<ui::Rect>()->ScreenRect();
    EXPECT_NEAR(shop.Min.y, upgrades.Min.y, 1) << "In one row";
    EXPECT_LT(shop.Min.x - upgrades.Max().x, upgrades.Size.x / 4) << "Side by side";
    Tap("MapButton");
    RunFor(0.6s);
    for (const char* meaning : {"You", "Your mark", "Safe zone", "Next safe", "Way into it"})
        EXPECT_TRUE(ShowsText(meaning)) << meaning;
    for (const char* meaning : {"Quest", "Where to go", "Metro", "Garage", "Police", "Army base"})
        EXPECT_FALSE(ShowsText(meaning)) << meaning;
    for (const auto& mark : Scenes::FindAll<MarkForMiniMap>(Inactive::Include)) {
        EXPECT_THAT(mark->GetNode()->Name(), testing::Not(testing::AnyOf("GarageMark", "PoliceMark", "BaseMark")));
        EXPECT_FALSE(mark.Is<MetroMarkForMiniMap>());
    }
    Shot("arena-map");
}

TEST_F(PlayArena, TheArrowPointsUpTheScreenToTheCircleAndSaysToTurnRoundWhenItIsBehind) {
    Jump();
    Hero().Immortal = true;
    StageYard();
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 20s));
    const Vec3 center = Match().Zone->NextZoneCenter();
    const Vec3 away = Normalized(Flat(HeroPosition() - center));
    const Vec3 right = Cross(axis::Up, -away);
    const float screenMiddle = Shown("Main")->Get<ui::Rect>()->ScreenRect().Center().x;

    LookAt(HeroPosition() - away * 20.0f + axis::Up * 2.0f);
    RunFor(0.5s);
    EXPECT_GT(ArrowOnScreen().y, 0.05f);
    EXPECT_LT(std::abs(ArrowOnScreen().x), 0.02f);
    EXPECT_FALSE(ShowsText("Behind you")) << "Up the screen says enough";
    if (Shown("DangerBanner")) {
        EXPECT_FALSE(BannerCoversTheArrow());
    }
    Shot("arena-arrow-ahead");

    // Straight on with the circle behind, turned a little either way: the card stands on the side of the shorter turn.
    // Turned toward `right`, the hero's right when he faces the circle, the camera looks a little left of away.
    for (const float turn : {0.25f, -0.25f}) {
        LookAt(HeroPosition() + (away + right * turn) * 20.0f + axis::Up * 2.0f);
        RunFor(0.5s);
        EXPECT_LT(ArrowOnScreen().y, -0.05f);
        if (Shown("DangerBanner")) {
            EXPECT_FALSE(BannerCoversTheArrow());
        }
        const auto card = Shown(turn > 0 ? "ZoneBehind/Left" : "ZoneBehind/Right");
        ASSERT_TRUE(card) << turn;
        const float cardMiddle = card->Get<ui::Rect>()->ScreenRect().Center().x;
        EXPECT_EQ(cardMiddle<screenMiddle, turn> 0) << "At the edge of that side";
        const auto shown = ShownTexts();
        const auto said =
            std::ranges::find_if(shown, [](const std::string& text) { return text.starts_with("Behind you\n"); });
        ASSERT_NE(said, shown.end()) << testing::PrintToString(shown);
        const float metres = Distance(Flat(HeroPosition()), Flat(center)) - Match().Zone->NextZoneRadius();
        EXPECT_NEAR(std::stof(said->substr(11)), metres, 1.5f) << *said;
        EXPECT_TRUE(said->ends_with(" m")) << *said;
        Shot(turn > 0 ? "arena-arrow-behind-left" : "arena-arrow-behind");
    }

    LookAt(HeroPosition() + right * 20.0f + axis::Up * 2.0f);
    RunFor(0.5s);
    EXPECT_LT(ArrowOnScreen().x, -0.05f);
    EXPECT_FALSE(ShowsText("Behind you")) << "Off to the side the arrow shows the way itself";
}

TEST_F(PlayArena, LightningFindsARival) {
    Jump();
    Grant(content::items::LightningBolt);
    StageYard();
    RunFor(6s);
    const auto rival = Stage(Faction::Gang, 2, Yard + Vec3(5, 0, 8));
    Match().AliveEnemyList.push_back(rival);
    Tap("ThunderButton");
    ASSERT_TRUE(RunUntil([&] { return Lost(*rival) == 100; }, 2s));

    // Of the three bolts one strikes the rival, and the two left over fly five metres up into the air.
    const auto thunder = Scenes::Find<ThunderBolt>();
    const Vec3 hand = thunder->Hand->Position();
    int struck = 0;
    int stray = 0;
    for (const auto& bolt : thunder->LightningBoltScripts) {
        EXPECT_TRUE(bolt->IsShowing());
        EXPECT_EQ(bolt->StartNode, thunder->Hand);
        if (Distance(bolt->EndPosition, rival->AimPoint()) < 0.5f) {
            ++struck;
        } else if (std::abs(Distance(bolt->EndPosition, hand) - 5) < 0.2f && bolt->EndPosition.y >= hand.y - 0.2f) {
            ++stray;
        }
    }
    EXPECT_EQ(struck, 1);
    EXPECT_EQ(stray, 2);
    // The strike crackles across the view too, and only for a moment.
    const auto view = Scenes::Find<LightningCameraEffect>();
    ASSERT_TRUE(view);
    for (const auto& bolt : view->Bolts) EXPECT_TRUE(bolt->IsShowing());
    Shot("lightning-strays");
    RunFor(1s);
    for (const auto& bolt : view->Bolts) EXPECT_FALSE(bolt->IsShowing());
}

TEST_F(PlayArena, AWinShowsItsPointsAndTheNextMatchsBotsAreTougher) {
    Jump();
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 16s));
    for (int kill = 0; kill < 12; ++kill) Match().PlayerKillEnemy();
    Match().PlayerHitEnemy(8000);
    Match().AlivePlayers = 1;
    RunFor(2s);
    for (const char* text : {"Last one standing!", "RANK #1", "KILL 12", "SCORE 3980 pts.", "RANK POINTS 1980 pts.",
                             "KILL POINTS 1200 pts.", "HIT POINTS 800 pts.", "1990 XP"}) {
        EXPECT_TRUE(ShowsText(text)) << text;
    }
    Shot("arena-win");
    ASSERT_TRUE(MatchRestarts());

    RunFor(1s);
    Jump();
    ASSERT_TRUE(BotSpawnManager::Instance()->SpawnCall(0, BotType::MiniBoss));
    const auto bot = Match().AliveEnemyList.back();
    const float plain = BotSpawnManager::Instance()->MiniBossPrefabs.front()->Get<HitEntity>()->Health.Max;
    EXPECT_FLOAT_EQ(bot->Health.Max, plain * 1.12f);
    EXPECT_GT(Distance(bot->GetNode()->Position(), HeroPosition()), 40);
}

TEST_F(PlayArena, ARivalWearsItsOwnSkinAndTheMatchCardHoldsTheCounter) {
    Jump();
    ASSERT_TRUE(BotSpawnManager::Instance()->SpawnCall(0, BotType::Ordinary));
    const Ref<Node> bot = Match().AliveEnemyList.back()->GetNode();
    const auto looks = bot->Get<BotSetuper>();
    ASSERT_TRUE(looks);
    ASSERT_TRUE(looks->SkinRenderer);
    EXPECT_EQ(looks->SkinRenderer->GetNode(), bot->Find("Model/Skin"));
    EXPECT_FALSE(looks->Skins.empty());
    looks->SetBotEquipment(0);
    EXPECT_EQ(looks->SkinRenderer->Materials.front(), looks->Skins.front());

    const auto counter = Shown("MatchCounter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(AliveCounter::Instance()->GetNode(), counter);
}

TEST_F(PlayArena, AnAchievementLeavesTheMatchCardAndTheCallToTheCircleInSight) {
    Jump();
    StageYard();
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 20s));
    RunFor(1s);
    while (PlayerInfoManager::Level() < 3) LevelManager::Instance()->AddExperience(100);
    RunFor(0.5s);
    const Ref<Node> banner = Shown("AchievementBanner");
    ASSERT_TRUE(banner);
    const Rect2 place = banner->Get<ui::Rect>()->ScreenRect();
    for (const char* kept : {"Match", "DangerBanner", "WeaponButton"}) {
        const Ref<Node> node = Shown(kept);
        ASSERT_TRUE(node) << kept;
        EXPECT_FALSE(place.Overlaps(node->Get<ui::Rect>()->ScreenRect())) << kept;
    }
    Shot("arena-achievement");
}

TEST_F(PlayArena, AWholeMatchIsWonAndMakesTheNextOneHarder) {
    Jump();
    Hero().Immortal = true;
    const auto zone = Match().Zone;
    std::vector<float> radii;
    std::size_t mostBots = 0;
    for (int second = 0; second < 900 && !ShowsText("RANK #1"); ++second) {
        if (zone->IsActive() && !Contains(radii, zone->NextZoneRadius())) radii.push_back(zone->NextZoneRadius());
        mostBots = std::max(mostBots, Match().AliveEnemyList.size());
        RunFor(1s);
        // The bots that outlast the last circle are the hero's to finish.
        for (const auto& bot : GameplayFlowManager::AliveEnemies()) {
            if (second > 300) bot->Die(&Hero());
        }
    }
    EXPECT_THAT(radii, testing::ElementsAre(200, 100, 50, 25, 12.5));
    EXPECT_GT(mostBots, 1u);
    ASSERT_TRUE(ShowsText("Last one standing!"));
    RunFor(1s);
    EXPECT_TRUE(MatchRestarts());
    EXPECT_EQ(GameplayFlowManager::DifficultyValue(), 112);
}

/// What a match holds now: where every body and everyone who can be hit stands, their health, the zone and the next
/// draw.
std::vector<float> StateOfTheMatch() {
    std::vector<float> state;
    const auto add = [&](Vec3 v) { state.insert(state.end(), {v.x, v.y, v.z}); };
    for (const auto& body : Scenes::FindAll<RigidBody>()) add(body->GetNode()->Position());
    for (const auto& target : Scenes::FindAll<HitEntity>()) {
        add(target->GetNode()->Position());
        state.push_back(target->Health.Current);
    }
    add(GameplayFlowManager::Instance()->Zone->NextZoneCenter());
    state.push_back(float(RandomStream(Random()).Bits() >> 40));
    return state;
}

// The same draws deal the same match, be it the first of a run or one after another: nothing of the last match, of
// the clock or of the solver lingers into the next.
TEST_F(PlayArena, AMatchAfterAnotherWithTheSameDrawsPlaysAsTheFirst) {
    const auto play = [&] {
        StartArena(5);
        Jump();
        Hero().Immortal = true;  // Until the rivals have come and fought a while.
        std::vector<std::vector<float>> states{StateOfTheMatch()};
        RunFor(150s);
        states.push_back(StateOfTheMatch());
        return states;
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.front(), second.front()) << "On landing";
    EXPECT_EQ(first.back(), second.back()) << "150 s later";
}

TEST_F(PlayArena, TheZoneShowsOnTheMapAndAsAWall) {
    Shot("arena-flight");
    Jump();
    Shot("arena-landed");
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 20s));
    PlaceHero({0, 1, -385});
    RunFor(40s);
    LookAt({0, 3, -300});
    EXPECT_TRUE(ShowsText("Go to the circle!"));
    EXPECT_TRUE(Match().Zone->ZoneModel->ActiveInScene());
    Shot("arena-zone-wall");

    // Whatever the map's camera is to draw lies between it and its far plane.
    const auto lens = MiniMap::Instance()->MiniMapCamera;
    for (const char* name : {"CurrentCircle", "NextCircle", "WayToCircle"}) {
        const auto lines = Scenes::FindAll<LineRenderer>();
        const auto line = std::ranges::find(lines, name, [](const auto& l) { return l->GetNode()->Name(); });
        ASSERT_TRUE(line != lines.end() && !(*line)->Points.empty()) << name;
        for (const Vec3 point : (*line)->Points) {
            const float depth = lens->GetNode()->Position().y - (*line)->GetNode()->PointToWorld(point).y;
            ASSERT_GT(depth, 0) << name;
            ASSERT_LT(depth, lens->FarClip) << name;
        }
    }
    Tap("MapButton");
    RunFor(1s);
    Shot("arena-zone-map");
}

}  // namespace
