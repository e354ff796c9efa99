/*
 * Loads each touch control layout in turn and checks that its visible buttons and its sticks carry
 * their textures, then rests two fingers on the last layout loaded, drags one, and takes a
 * picture.
 */
#include "PlayTest.h"
#include "game/input/layout/MobileControls.h"

using namespace engine;
using namespace game;

using PlayLayouts = PlayTest;

TEST_F(PlayLayouts, EveryVisibleControlHasItsPictures) {
    const Ref<MobileControls> host = MobileControls::Instance();
    for (const auto& [layout, name] : EnumMembers<MobileControls::Layout>) {
        SCOPED_TRACE(name);
        host->LoadLayout(layout);
        RunFrames();
        for (const Ref<BaseControl>& control : host->GetControls()) {
            const auto button = control.As<Button>();
            const auto stick = control.As<Stick>();
            // Each condition passes when the cast gave null, so a control of another kind fails
            // neither.
            EXPECT_TRUE(!button || button->HideGUI || (button->TextureDefault && button->TexturePressed));
            EXPECT_TRUE(!stick || (stick->MoveControlsCircle && stick->MoveControlsHit));
        }
    }
    DeviceFeed::FingerDown(0, {200, 200});
    DeviceFeed::FingerDown(1, {1180, 100});
    RunFrames();
    DeviceFeed::FingerMove(0, {240, 220});
    Shot("touch-layout");
}
