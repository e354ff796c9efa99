/*
 * Feeds simulated fingers, mouse moves and keys to the on-screen controls and checks what reaches
 * the game. Input is read at two stages: Stick() gives the named axes as the controls report them,
 * and Slot() gives the input manager's values, where movement arrives smoothed and looking arrives
 * as a change per frame. Because of that, several tests add up the look input over a run of frames
 * instead of reading it once. Others change panels, pause, lose focus or kill the hero while
 * something is held down, to see that nothing stays pressed.
 */
#include "content/city/CityLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Rect.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/input/widgets/LookPads.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayControls : public CityTest {
public:
    PlayControls() {
        StartCity();
        StageYard();
    }

    static Vec2 Stick() { return {Controls::GetAxis("Horizontal"), Controls::GetAxis("Vertical")}; }
    // The zero vector is passed along as the value to fall back on.
    static Vec2 Slot(InputType type) { return InputManager::Instance()->GetInput(type, Vec2(0)); }

    /// Drags the mouse to the right with its middle button and gives the sum of what that put into the look axis.
    float TurnByMouse() {
        HoldKey(Key::MouseMiddle);
        float turn = 0;
        // Five frames move the mouse by 100 counts in all, and three more collect what arrives
        // late, so the sum does not depend on how the movement is spread over frames.
        for (int frame = 0; frame < 8; ++frame) {
            if (frame < 5) DeviceFeed::MoveMouseBy({20, 0});
            RunFrames();
            turn += Slot(InputType::Rotate).x;
        }
        ReleaseKey(Key::MouseMiddle);
        return turn;
    }

    // Expects no finger on the stick or the pad yet, and lifts its own two at the end so that the
    // caller can go on. The drag of 150 goes past the stick's reach, so the axis must read exactly
    // full.
    void ExpectStickAndLookPadToAnswer() {
        const int stick = Press("MoveStick");
        Drag(stick, {0, 150});
        EXPECT_THAT(Stick(), IsNear(Vec2(0, 1), 1e-3));
        const int look = Press("LookPad");
        Drag(look, {100, 0});
        EXPECT_GT(Slot(InputType::Rotate).x, 0);
        Release(look);
        Release(stick);
    }
};

TEST_F(PlayControls, TheStickFollowsOneFingerWhileAnotherLooks) {
    const auto joystick = Shown("MoveStick")->Get<Joystick>();
    // The thumb's resting place, to which it has to return after the finger lifts.
    const Vec2 home = joystick->Thumb->AnchoredPosition();
    const int stick = Press("MoveStick");
    // Touching the stick gives no direction by itself; only the movement after the press counts.
    EXPECT_EQ(Stick(), Vec2(0));
    Drag(stick, {50, 0});
    // The stick's reach is 100, so a drag of 50 gives 0.5. Past the reach the axis stays at 1 and
    // the thumb at 100 from its base.
    EXPECT_NEAR(Stick().x, 0.5f, 1e-3);
    Drag(stick, {100, 0});
    EXPECT_EQ(Stick().x, 1);
    EXPECT_NEAR(joystick->Thumb->AnchoredPosition().x - joystick->Base->AnchoredPosition().x, 100, 0.1f);
    RunFrames(7);
    // Stick() is at 1 already, while the manager's smoothed value still climbs and arrives one
    // frame after this.
    EXPECT_LT(Slot(InputType::Move).x, 1);
    RunFrames();
    EXPECT_EQ(Slot(InputType::Move).x, 1);

    const Ref<Node> pad = Shown("LookPad");
    const int look = Press(pad);
    // A tenth of the screen's width, converted from pixels to canvas units. On a screen 1920
    // pixels wide with a scale of 1.5 this is 192 / 1.5 = 128.
    Drag(look, {Platform::ScreenSize().x / 10 / pad->GetInParents<ui::Canvas>()->ScaleFactor(), 0});
    EXPECT_NEAR(Slot(InputType::Rotate).x, 0.1f * pad->Get<TouchPad>()->Sensitivity, 1e-4);
    RunFrames();
    // The look input is a change and not a position: with the finger still down but at rest, the
    // next frame gives zero.
    EXPECT_EQ(Slot(InputType::Rotate), Vec2(0));
    EXPECT_EQ(Stick().x, 1);

    Release(stick);
    RunFor(1.2s);
    EXPECT_THAT(joystick->Thumb->AnchoredPosition(), IsNear(home, 0.01));
    EXPECT_LT(Length(HeroVelocity()), 0.05f);
}

TEST_F(PlayControls, TheMouseTurnsAlikeWithAndWithoutFiringWhileTheKeysMove) {
    HoldKey(Key::W);
    // The turn without firing is the yardstick for the three other measurements in this test.
    const float looking = TurnByMouse();
    EXPECT_GT(looking, 0);

    HoldKey(Key::MouseLeft);
    EXPECT_TRUE(Controls::GetButtonDown("Aim") && Controls::GetButtonDown("Fire"));
    // Pressing the button must not turn the view by itself, for instance by a jump of the cursor.
    EXPECT_EQ(Slot(InputType::Rotate), Vec2(0));
    EXPECT_NEAR(TurnByMouse(), looking, 1e-4);
    EXPECT_THAT(Stick(), IsNear(Vec2(0, 1), 1e-3));
    ReleaseKey(Key::W);
    // W had been holding the stick. Letting it go may not disturb the finger that looks.
    EXPECT_NEAR(TurnByMouse(), looking, 1e-4) << "the moving finger has lifted";

    ReleaseKey(Key::MouseLeft);
    EXPECT_FALSE(Controls::GetButton("Aim") || Controls::GetButton("Fire"));
    EXPECT_NEAR(TurnByMouse(), looking, 1e-4);
}

// The free cursor moves a pixel for each count of the mouse, as a window's does; a left drag that starts on the fire
// button turns the view as far as one that starts beside the controls.
TEST_F(PlayControls, ALeftDragTurnsAlikeOnTheFireButtonAndBesideIt) {
    // The cursor is taken by value, so moving it along does not change the caller's point.
    const auto turnFrom = [&](Vec2 cursor) {
        DeviceFeed::MoveCursorTo(cursor);
        RunFrames(2);
        HoldKey(Key::MouseLeft);
        EXPECT_TRUE(Controls::GetButton("Fire"));
        float turn = 0;
        for (int frame = 0; frame < 8; ++frame) {
            if (frame < 5) {
                cursor.x += 20;
                // Position and counts advance by the same 20, just as a real mouse reports both
                // while the cursor is free.
                DeviceFeed::MoveCursorTo(cursor);
                DeviceFeed::MoveMouseBy({20, 0});
            }
            RunFrames();
            turn += Slot(InputType::Rotate).x;
        }
        ReleaseKey(Key::MouseLeft);
        RunFrames(2);
        return turn;
    };
    const float beside = turnFrom(Platform::ScreenSize() * Vec2(0.5f, 0.4f));
    EXPECT_GT(beside, 0);
    // The point is dereferenced at once, so the fire button has to be on the screen and within
    // reach.
    EXPECT_NEAR(turnFrom(*ui::Interface::ReachablePoint(Shown("FireButton"))), beside, 1e-4);
}

TEST_F(PlayControls, AClickOnAControlPressesItAndAPressBesideTheControlsLooksAround) {
    const auto clickAt = [&](Vec2 point) {
        DeviceFeed::MoveCursorTo(point);
        TapKey(Key::MouseLeft);
    };
    clickAt(*ui::Interface::ReachablePoint(Shown("MapButton")));
    EXPECT_TRUE(Shown("MapScreen"));
    // The left button also fires, so a click that a control has taken must not get through as a
    // shot.
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
    clickAt(*ui::Interface::ReachablePoint(Shown("CloseMapButton")));
    EXPECT_FALSE(Shown("MapScreen"));

    DeviceFeed::MoveCursorTo(Platform::ScreenSize() * Vec2(0.5f, 0.7f));
    DeviceFeed::MoveMouseBy({100, 0});
    RunFrames(2);
    EXPECT_EQ(Slot(InputType::Rotate), Vec2(0)) << "a free cursor only points";
    HoldKey(Key::MouseRight);
    // Looking around locks the cursor, and letting go of the button below has to free it again.
    EXPECT_EQ(Devices::Cursor(), CursorMode::Locked);
    float turn = 0;
    for (int frame = 0; frame < 3; ++frame) {
        DeviceFeed::MoveMouseBy({20, 0});
        RunFrames();
        turn += Slot(InputType::Rotate).x;
    }
    EXPECT_GT(turn, 0);
    ReleaseKey(Key::MouseRight);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
}

TEST_F(PlayControls, AMouseButtonHeldOnTheFullMapSetsTheMarkUnderTheCursorAndADragPansIt) {
    const Ref<MiniMap> map = MiniMap::Instance();
    // The ground point beneath the map's camera, which is the world position shown in the middle
    // of the map.
    const auto middle = [&] { return Flat(map->MiniMapCamera->GetNode()->Position()); };
    TapKey(Key::M);
    RunFor(0.6s);
    ASSERT_TRUE(Shown("FullMap"));
    const Rect2 area = Shown("FullMap")->Get<ui::Rect>()->ScreenRect();
    // The orthographic size is half the height of the picture. A size of 100 m on a map 800 pixels
    // high gives 200 / 800 = 0.25 m per pixel.
    const float metresPerPixel = 2 * map->MiniMapCamera->OrthographicSize / area.Size.y;

    // A spot of the yard beside the hero, whom the map has in its middle.
    const Vec3 spot = middle() + Vec3(25, 0, 15);
    // Turns the world offset into pixels, with z pointing up the screen. At 0.25 m per pixel, 25 m
    // to the side become 100 pixels.
    DeviceFeed::MoveCursorTo(area.Center() + Vec2(25, 15) / metresPerPixel);
    HoldKey(Key::MouseLeft);
    const ui::Pointer* cursor = ui::Interface::FindPointer(Devices::CursorFingerId);
    ASSERT_TRUE(cursor) << "the mouse is a finger on the map";
    EXPECT_EQ(cursor->Pressed, Shown("FullMap"));
    // Still too short for a long press. The mark has to appear during the next 0.4 s, that is,
    // between 1.4 and 1.8 s after the press.
    RunFor(1.4s);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
    EXPECT_FALSE(map->UserMark->ActiveSelf());
    RunFor(0.4s);
    EXPECT_TRUE(map->UserMark->ActiveSelf()) << "before the button comes up";
    ReleaseKey(Key::MouseLeft);
    ASSERT_TRUE(map->UserMark->ActiveSelf());
    EXPECT_THAT(Flat(map->UserMark->Position()), IsNear(spot, 3));
    EXPECT_FALSE(Controls::GetButton("Fire"));

    // The mark set above is hidden, so that one seen at the end can only come from the drag.
    map->UserMark->SetActive(false);
    DeviceFeed::MoveCursorTo(area.Center());
    HoldKey(Key::MouseLeft);
    const Vec3 before = middle();
    for (int frame = 1; frame <= 10; ++frame) {
        // Ten moves of 15 pixels to the left. The map follows the cursor, so its middle travels to
        // the right.
        DeviceFeed::MoveCursorTo(area.Center() - Vec2(float(frame) * 15, 0));
        RunFrames();
    }
    // As long as the successful press above took in all, so that a missing mark is due to the
    // movement and not to a hold that was too short.
    RunFor(1.8s);
    ReleaseKey(Key::MouseLeft);
    EXPECT_GT(middle().x, before.x + 20);
    EXPECT_FALSE(map->UserMark->ActiveSelf()) << "a drag is no long press";
}

TEST_F(PlayControls, TakingOffKeepsTheHeldDirectionButNotTheHeldButtons) {
    Grant(items::Flight);
    HoldKey(Key::W);
    HoldKey(Key::X);
    EXPECT_TRUE(Controls::GetButton("Walk"));
    HoldKey(Key::F);
    RunFor(1.5s);
    EXPECT_TRUE(Shown("FlyControls"));
    EXPECT_FALSE(Shown("OnGroundControls"));
    // X and F are both still down. The change of panel drops such buttons, while the direction
    // held with W carries over to the new stick.
    EXPECT_FALSE(Controls::GetButton("Walk") || Controls::GetButton("Fly"));
    EXPECT_THAT(Stick(), IsNear(Vec2(0, 1), 1e-3));
    EXPECT_GT(TurnByMouse(), 0);

    ReleaseKey(Key::F);
    // Puts the flying hero on the ground, where the flight has to go on until F is pressed again.
    PlaceHero(Yard);
    RunFor(0.5s);
    EXPECT_TRUE(Shown("FlyControls")) << "the ground does not end a flight";
    TapKey(Key::F);
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("OnGroundControls")); }, 1s));
}

TEST_F(PlayControls, PausingOrLosingFocusFreesTheCursorAndLeavesNothingHeld) {
    HoldKey(Key::W);
    HoldKey(Key::MouseLeft);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Locked);
    TapKey(Key::Escape);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
    // The button comes up during the pause. After resuming, the game must not believe that it is
    // still firing.
    ReleaseKey(Key::MouseLeft);
    TapKey(Key::Escape);
    RunFor(0.5s);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
    EXPECT_FALSE(Controls::GetButton("Fire"));
    // W was never released, so its direction has to come back by itself.
    EXPECT_THAT(Stick(), IsNear(Vec2(0, 1), 1e-3));

    HoldKey(Key::MouseLeft);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Locked);
    HoldKey(Key::Shift);
    // W, Shift and the left button are all down as the focus goes. They have to read as released
    // although no key went up.
    DeviceFeed::SetFocus(false);
    RunFrames(4);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);
    EXPECT_EQ(Stick(), Vec2(0));
    EXPECT_FALSE(Controls::GetButton("Sprint"));
}

TEST_F(PlayControls, EachVehicleHasAPanelOfItsOwnAndLeavesNoPedalDown) {
    // Pairs a vehicle with the panel that has to appear for it.
    struct Seat {
        VehicleType Vehicle;
        ControlsType Panel;
    };
    constexpr Seat Seats[] = {
        {VehicleType::Car, ControlsType::Car},       {VehicleType::Motorbike, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},  {VehicleType::Tank, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter}, {VehicleType::Mech, ControlsType::Mech},
    };
    for (const Seat& seat : Seats) {
        const Ref<Node> panel = ControlsPanelManager::Instance()->GetControlPanel(seat.Panel);
        SCOPED_TRACE(panel->Name());
        // Empties the list of started sounds, so the click found below belongs to the change of
        // panel.
        Audio::TakeStarted();
        Controls::SetControlsByVehicle(seat.Vehicle);
        EXPECT_THAT(Audio::TakeStarted(), testing::Contains("Click"));
        // Looks at all siblings: the wanted panel must be active and the others must not be.
        for (const Ref<Node>& other : panel->Parent()->Children()) EXPECT_EQ(other->ActiveSelf(), other == panel);

        if (const auto seated = panel->Get<SeatedControlPanel>()) {
            // Checks on both sides of the animation's end. For a length of 2 s the button must be
            // missing at 1.9 s and present at 2.1 s.
            RunFor(Duration(seated->GetInAnimationLength - 0.1f));
            EXPECT_FALSE(Shown("GetOutButton"));
            RunFor(0.2s);
            EXPECT_TRUE(Shown("GetOutButton"));
        }
        RunFrames(2);
        EXPECT_GT(TurnByMouse(), 0);
        // The first pair spells out its type, and the other two entries are converted to it.
        for (const auto& [key, value] : {std::pair{Key::W, Vec2(0, 1)}, {Key::S, {0, -1}}, {Key::D, {1, 0}}}) {
            HoldKey(key);
            RunFor(0.4s);  // A steering key takes a moment to reach full lock.
            EXPECT_THAT(Stick(), IsNear(value, 1e-3));
            ReleaseKey(key);
            EXPECT_EQ(Stick(), Vec2(0));
        }

        // Vehicles with a gas pedal are driven by pressing it, and the others by pushing their
        // move stick.
        const bool pedals = bool(Shown("GasPedal"));
        const int finger = Press(pedals ? "GasPedal" : "MoveStick");
        if (!pedals) Drag(finger, {0, 100});
        EXPECT_GT(Stick().y, 0.9f);
        // The panel changes while the finger is still on it. The axis has to fall to zero now and
        // not when the finger lifts.
        Controls::SetControlsSubPanel(ControlsType::Character);
        RunFrames(2);
        EXPECT_EQ(Stick(), Vec2(0));
        Release(finger);
        ExpectStickAndLookPadToAnswer();
        // Driving input may have moved the hero, so the next vehicle starts from the yard again.
        PlaceHero(Yard);
    }
}

// A key is all or nothing, where a thumb on the wheel can steer a little.
TEST_F(PlayControls, ASteeringKeyTurnsTheWheelAsAThumbWouldAndLetsGoAtOnce) {
    Controls::SetControlsByVehicle(VehicleType::Car);
    RunFrames(2);
    HoldKey(Key::D);
    RunFor(0.1s);
    // The key's axis grows over time: after 0.1 s it lies between 0.15 and 0.5, and 0.3 s later it
    // is full.
    EXPECT_THAT(Stick().x, testing::AllOf(testing::Gt(0.15f), testing::Lt(0.5f))) << "A tap steers a little";
    RunFor(0.3s);
    EXPECT_THAT(Stick(), IsNear(Vec2(1, 0), 1e-3));
    HoldKey(Key::A);
    RunFor(0.1s);
    EXPECT_EQ(Stick(), Vec2(0)) << "Both keys cancel out";
    ReleaseKey(Key::D);
    RunFor(0.1s);
    // With D gone, A starts from zero. Had the wheel kept its earlier position, the value after
    // 0.1 s would lie outside this range.
    EXPECT_THAT(Stick().x, testing::AllOf(testing::Gt(-0.5f), testing::Lt(-0.15f))) << "From the middle again";
    ReleaseKey(Key::A);
    EXPECT_EQ(Stick(), Vec2(0));

    Controls::SetControlsSubPanel(ControlsType::Character);
    RunFrames(2);
    HoldKey(Key::D);
    RunFrames(2);
    EXPECT_THAT(Stick(), IsNear(Vec2(1, 0), 1e-3)) << "On foot the move stick jumps, as the hero's input is smoothed";
    ReleaseKey(Key::D);
}

TEST_F(PlayControls, TheyAnswerAgainAfterADeathWithAFingerDown) {
    // A reference that turns false when the old player is destroyed, which the wait below relies
    // on. Hero() may give a different player by then.
    const Ref<Player> fallen = &Hero();
    const int stick = Press("MoveStick");
    Drag(stick, {0, 150});
    Hero().Die();
    RunFrames();
    // The question after a death does not have to appear, so it is answered only if it is there.
    if (Shown("NoButton")) Tap("NoButton");
    ASSERT_TRUE(RunUntil([&] { return !fallen; }, 10s));
    RunFrames(2);
    // The bonus panel is put away before the controls are pressed, so that it cannot take the
    // touches meant for them.
    DailyBonusesManager::Instance()->HideBonusesPanel();
    RunFor(0.5s);
    // The old finger is still down, but the stick must not carry its push into the new life.
    EXPECT_EQ(Stick(), Vec2(0));
    Release(stick);
    ExpectStickAndLookPadToAnswer();
}
// A mark held down on another mark's icon lies on that spot, and the other icon makes room for it.
TEST_F(PlayControls, AMarkHeldOnTheGaragesIconLiesOnTheGarage) {
    const Ref<MiniMap> map = MiniMap::Instance();
    TapKey(Key::M);
    RunFor(0.6s);
    const Rect2 area = Shown("FullMap")->Get<ui::Rect>()->ScreenRect();
    const float metresPerPixel = 2 * map->MiniMapCamera->OrthographicSize / area.Size.y;
    const Vec3 garage = content::city::Garage().Position;
    const Vec3 toGarage = garage - Flat(map->MiniMapCamera->GetNode()->Position());
    // The garage's offset from the middle of the map, in pixels: world x runs to the right and
    // world z up the screen.
    DeviceFeed::MoveCursorTo(area.Center() + Vec2(toGarage.x, toGarage.z) / metresPerPixel);
    HoldKey(Key::MouseLeft);
    RunFor(2s);
    ReleaseKey(Key::MouseLeft);
    RunFrames(3);
    ASSERT_TRUE(map->UserMark->ActiveSelf());
    EXPECT_THAT(Flat(map->UserMark->Position()), IsNear(Flat(garage), 3));
    // Gives the place where the icon is drawn, which can differ from the mark's own position when
    // icons make room for each other.
    const auto iconAt = [](const Ref<Node>& mark) {
        return Flat(mark->Get<MarkForMiniMap>()->Icon()->GetNode()->Position());
    };
    const Ref<Node> garageMark = map->UserMark->Parent()->Find("GarageMark");
    EXPECT_THAT(iconAt(map->UserMark), IsNear(Flat(garage), 3)) << "drawn where it was held";
    EXPECT_GT(Length(iconAt(garageMark) - iconAt(map->UserMark)), 10) << "the garage's icon makes room";
    Shot("full-map-mark-on-garage");

    // The small map draws the two on one spot, the player's own over the garage's, which the map camera looks down on.
    TapKey(Key::M);
    RunFor(0.6s);
    // Close enough for both marks to come onto the small map, but not on top of them.
    PlaceHero(garage + Vec3(0, 0, 20));
    RunFor(0.5s);
    const auto heightOf = [](const Ref<Node>& mark) {
        return mark->Get<MarkForMiniMap>()->Icon()->GetNode()->Position().y;
    };
    EXPECT_GT(heightOf(map->UserMark), heightOf(garageMark));
    Shot("small-map-mark-on-garage");
}

TEST_F(PlayControls, EqualMouseDragsTurnTheViewAlikeWhateverTheFrameRateAndWhereTheyStart) {
    // One manner of making the same drag. The total is fixed by the caller, and these fields
    // decide how it is cut up, at what frame length, and where it begins.
    struct Way {
        int chunks;
        float frame;
        Vec2 start;  ///< Share of the screen: the middle, the move stick, the jump button.
    };
    // Returns the turn in x and the tilt in y, in degrees, for a drag of the given total. The hero
    // is reset first, so the results of different calls can be compared.
    const auto turnBy = [&](const Way& way, Vec2 counts) {
        PlaceHero(Yard);
        RunFor(1.5s);
        DeviceFeed::MoveCursorTo(Platform::ScreenSize() * way.start);
        const Vec2 before(ViewYaw(), ViewPitch());
        HoldKey(Key::MouseRight);
        for (int chunk = 0; chunk < way.chunks; ++chunk) {
            // The total is shared out evenly: 500 counts are 10 moves of 50, 25 moves of 20 or a
            // single one of 500.
            DeviceFeed::MoveMouseBy(counts / float(way.chunks));
            RunFrameOf(Duration(way.frame));
        }
        // Some frames pass before the button comes up, so that movement still on its way is
        // counted.
        RunFrames(3);
        ReleaseKey(Key::MouseRight);
        return Vec2(DeltaAngle(before.x, ViewYaw()), ViewPitch() - before.y);
    };
    // The yardstick: ten moves at 60 frames per second, begun beside the controls. The ways below
    // change the number of moves, the frame rate or the starting point.
    const Way middle{10, 1 / 60.0f, {0.5f, 0.6f}};
    const Vec2 across = turnBy(middle, {500, 0});
    const Vec2 up = turnBy(middle, {0, 300});
    EXPECT_GT(across.x, 30);
    EXPECT_NEAR(across.y, 0, 0.5f) << "a level drag only turns";
    EXPECT_LT(up.y, -10) << "pitch counts down";
    EXPECT_NEAR(up.x, 0, 0.5f) << "an upward drag only tilts";
    for (const Way way :
         {Way{1, 1 / 60.0f, middle.start}, Way{25, 1 / 20.0f, middle.start}, Way{50, 1 / 144.0f, middle.start},
          Way{10, 1 / 60.0f, {0.1f, 0.2f}}, Way{10, 1 / 60.0f, {0.96f, 0.05f}}}) {
        SCOPED_TRACE(testing::Message() << way.chunks << " moves at " << way.frame << " s from " << way.start.x << ", "
                                        << way.start.y);
        // Half a degree is allowed, so neither smoothing nor a control under the cursor may take a
        // noticeable part of the drag.
        EXPECT_THAT(turnBy(way, {500, 0}), IsNear(across, 0.5f));
        EXPECT_THAT(turnBy(way, {0, 300}), IsNear(up, 0.5f));
    }
}

}  // namespace
