/*
 * Checks layout, pointer and key handling of the interface by feeding raw device input and running
 * frames between the inputs. The fixture builds one canvas for a 1920 by 1080 screen, and places
 * are given as offsets from its middle with y upward. Stroke turns two such places into a press, a
 * drag and a release, and the counting buttons share one counter that shows which gestures became
 * clicks.
 */
#include "engine/platform/Devices.h"
#include "engine/ui/Controls.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// A canvas on which one unit is one pixel.
class Interface : public EngineTest {
public:
    static constexpr Vec2 Middle{960, 540};

    // The screen size is set before the canvas is built, so that one unit is one pixel from the
    // first layout on.
    Interface() {
        Platform::Device().ScreenSize = Middle * 2.0f;
        canvas = Build("Canvas", [](Ref<Node> root) {
            root->Add<ui::Rect>();
            root->Add<ui::Canvas>();
        });
    }

    /// It takes pointers, and lies so far from the middle of its parent.
    static Ref<Node> AddPlate(Ref<Node> parent, Vec2 place, Vec2 size = Vec2(100)) {
        const Ref<Node> node = parent->AddChild("Plate");
        const auto rect = node->Add<ui::Rect>();
        rect->SetAnchoredPosition(place);
        rect->SetSizeOffset(size);
        // This makes a plate catch pointers, so it also blocks whatever is drawn beneath it.
        node->Add<ui::Image>()->TakesPointers = true;
        return node;
    }

    // Every button made here raises the same counter, so a test with several of them learns that a
    // click happened, not where.
    Ref<Node> AddCountingButton(Ref<Node> parent, Vec2 place) {
        const Ref<Node> node = AddPlate(parent, place);
        node->Add<ui::Button>()->Clicked.Subscribe([this] { ++clicks; });
        return node;
    }

    static Rect2 AreaOf(Ref<Node> node) { return node->Get<ui::Rect>()->ScreenRect(); }

    // The first frame runs before any movement, so the press is seen at its starting place. The
    // steps then go from 0 to 10 tenths of the way, and one more frame lets the last move arrive
    // before the finger lifts. Without the frames between, the inputs would fall together and no
    // drag would be seen.
    void Stroke(Vec2 from, Vec2 to) {
        DeviceFeed::FingerDown(0, Middle + from);
        for (int frame = 0; frame <= 10; ++frame) {
            RunFrames();
            DeviceFeed::FingerMove(0, Middle + from + (to - from) * float(frame) / 10.0f);
        }
        RunFrames();
        DeviceFeed::FingerUp(0);
        RunFrames();
    }

    // A stroke of no length: the finger rests on one place for the same number of frames.
    void TapAt(Vec2 place) { Stroke(place, place); }

    Ref<Node> canvas;
    int clicks = 0;
};

TEST_F(Interface, ARectangleKeepsToItsCornerOnScreensOfAnyShape) {
    const Ref<Node> plate = AddPlate(canvas, {});
    const auto rect = plate->Get<ui::Rect>();
    rect->SetAnchors(Vec2(1), Vec2(1));
    rect->SetPivot(Vec2(1));
    rect->SetAnchoredPosition(Vec2(-20));
    // The scale follows the tighter side of the screen. At 960 by 720 the width gives 0.5 and the
    // height 0.67, so 0.5 holds. The plate's lower left corner lies 20 + 100 units from the upper
    // right corner of the screen, which is 60 pixels there.
    for (const auto& [screen, scale] : {std::pair{Vec2(960, 540), 0.5f}, {{2340, 1080}, 1}, {{960, 720}, 0.5f}}) {
        Platform::Device().ScreenSize = screen;
        RunFrames();
        EXPECT_THAT(AreaOf(plate).Min, IsNear(screen - 120 * scale, 0.01));
        EXPECT_THAT(AreaOf(plate).Size, IsNear(Vec2(100 * scale), 0.01));
    }
}

TEST_F(Interface, AButtonClicksOnlyForAWholeTapThatReachesIt) {
    const Ref<Node> panel = AddPlate(canvas, {}, Vec2(600));
    const auto group = panel->Add<ui::Group>();
    AddCountingButton(panel, {});
    TapAt({});
    EXPECT_EQ(clicks, 1);

    // The button reaches 50 units from the middle, so each of these strokes has one end on it and
    // the other outside. Neither they, nor the tap in a locked group, nor the one under a cover
    // may count.
    Stroke({}, {200, 0});
    Stroke({200, 0}, {});
    group->Interactable = false;
    TapAt({});
    group->Interactable = true;
    const Ref<Node> cover = AddPlate(canvas, {});
    TapAt({});
    EXPECT_EQ(clicks, 1);

    // An inactive cover no longer catches the pointer.
    cover->SetActive(false);
    TapAt({});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Interface, EachFingerKeepsTheSliderThatItPressed) {
    const auto upper = AddPlate(canvas, {0, 100}, {400, 50})->Add<ui::Slider>();
    const auto lower = AddPlate(canvas, {0, -100}, {400, 50})->Add<ui::Slider>();
    DeviceFeed::FingerDown(0, Middle + Vec2(0, 100));
    DeviceFeed::FingerDown(1, Middle + Vec2(0, -100));
    RunFrames();
    // Both fingers cross to the height of the other slider, yet each goes on moving its own. On a
    // slider 400 wide, 100 right of the middle is 300 / 400 = 0.75; 500 left lies beyond the end
    // and is held at 0.
    DeviceFeed::FingerMove(0, Middle + Vec2(100, -100));
    DeviceFeed::FingerMove(1, Middle + Vec2(-500, 100));
    RunFrames(2);
    EXPECT_NEAR(upper->Value(), 0.75f, 0.001f);
    EXPECT_EQ(lower->Value(), 0);
}

TEST_F(Interface, AListClipsItsButtonsAndADragOnOneScrollsWithoutAClick) {
    const Ref<Node> window = AddPlate(canvas, {}, {100, 200});
    window->Add<ui::ClipArea>();
    const Ref<Node> content = AddPlate(window, {});
    const auto rect = content->Get<ui::Rect>();
    // Anchored by its top edge, the content grows downward as buttons are added.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({});
    content->Add<ui::ListLayout>()->FitsContent = true;
    const auto list = window->Add<ui::ScrollList>();
    list->Content = rect;
    Ref<Node> last;
    for (int i = 0; i < 5; ++i) last = AddCountingButton(content, {});
    // Lets the layout settle first: five buttons of 100 make the height of 500.
    RunFrames(2);
    EXPECT_EQ(rect->Size().y, 500);

    // The third button lies here, but the window ends 100 below the middle, so it is clipped and
    // must not react.
    TapAt({0, -150});
    // The drag starts on the second button. Since it scrolls the list, it must not also click that
    // button.
    Stroke({0, -80}, {0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(list->ScrollShare().y, 0.1f);

    list->Reveal(last);
    RunFrames();
    // The last button now rests on the window's lower edge at -100, which puts its centre at -50.
    EXPECT_THAT(AreaOf(last).Center(), IsNear(Middle - Vec2(0, 50), 0.5));
}

TEST_F(Interface, AKeyPressesItsButtonUnlessThatIsCovered) {
    AddCountingButton(canvas, {})->Add<ui::KeyBinding>(std::vector{Key::E});
    const auto tapKey = [&] {
        // The key is held for some frames and then released for some, so both changes are seen.
        for (const bool down : {true, false}) {
            DeviceFeed::SetKey(Key::E, down);
            RunFrames(4);
        }
    };
    RunFrames();
    tapKey();
    EXPECT_EQ(clicks, 1);
    // A plate over the button stops the key just as it would stop a finger.
    AddPlate(canvas, {}, Vec2(600));
    tapKey();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Interface, APointerFindsWhatIsDrawnLastFirst) {
    const Ref<Node> under = AddPlate(canvas, {}, Vec2(400));
    const Ref<Node> middle = AddPlate(canvas, {}, Vec2(300));
    const Ref<Node> onMiddle = AddPlate(middle, {}, Vec2(200));
    // Made after onMiddle but below under in the tree. Drawing order follows the tree and not the
    // time of creation, so this whole branch lies beneath middle.
    const Ref<Node> inUnder = AddPlate(under, {});
    const Ref<Node> deeper = AddPlate(inUnder, {});
    const Ref<Node> deepest = AddPlate(deeper, {}, Vec2(250));
    // A later root with the same order draws over this whole canvas; a lower order, under it.
    const auto addCanvas = [&](int order) {
        const Ref<Node> root = Build("Canvas", [order](Ref<Node> node) {
            node->Add<ui::Rect>();
            node->Add<ui::Canvas>()->Order = order;
        });
        return AddPlate(root, {}, Vec2(50));
    };
    const Ref<Node> laterRoot = addCanvas(0);
    const Ref<Node> lowerOrder = addCanvas(-1);
    const Ref<Node> higherOrder = addCanvas(1);
    RunFrames();
    const std::vector<Ref<Node>> expected{higherOrder, laterRoot, onMiddle, middle,    deepest,
                                          deeper,      inUnder,   under,    lowerOrder};
    EXPECT_EQ(ui::Interface::NodesAt(Middle), expected);
    // At 140 to the side only the plates of 300 and 400 still reach, to 150 and 200; the one of
    // 250 ends at 125.
    EXPECT_EQ(ui::Interface::NodesAt(Middle + Vec2(140, 0)), (std::vector{middle, under}));
}

}  // namespace
