/*
 * Drives the game as a player would, by feeding touches, keys and a cursor to the device layer and
 * running frames so that the engine reacts. Controls are looked up among the live interface nodes,
 * by name or path ending, and count only while they can be seen. A press finds a point that a
 * finger can reach, records the finger in a map shared with dragging and releasing, and hands back
 * its id, which stays valid until the release or a restart.
 */
#include "play/PlayTest.h"

#include "content/Game.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace {

/// Long enough for a physics step to see a press.
constexpr int TapFrames = 3;

// The node needs a live canvas above it and a rectangle that overlaps the screen, even partly. It
// must have a rectangle of its own, since that is read unchecked.
bool IsOnScreen(Ref<Node> node) {
    const Ref<ui::Canvas> canvas = node->GetInParents<ui::Canvas>();
    if (!canvas || !canvas->IsLive()) return false;
    if (!node->Get<ui::Rect>()->ScreenRect().Overlaps({{}, Platform::ScreenSize()})) return false;
    // Alpha counts from the node itself up to the root, so one enabled group at zero hides all
    // beneath it, while a disabled group hides nothing.
    for (; node; node = node->Parent()) {
        if (const auto group = node->Get<ui::Group>(); group && group->Enabled() && group->Alpha <= 0) return false;
    }
    return true;
}

std::vector<Ref<Node>> ShownNodes(std::string_view name) {
    std::vector<Ref<Node>> nodes;
    // The slash makes the match start at a whole node name: "Button" does not find "GetInButton",
    // but "Car/GetOutButton" finds that button under any parent named Car.
    const std::string ending = "/" + std::string(name);
    for (const Ref<ui::Rect>& rect : Scenes::FindAll<ui::Rect>()) {
        const Ref<Node> node = rect->GetNode();
        if (name.ends_with(node->Name()) && ("/" + node->Path()).ends_with(ending) && IsOnScreen(node)) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

}  // namespace

PlayTest::PlayTest() {
    content::RegisterGame();
    RestTheCursor();
}

void PlayTest::Launch() { LoadScene(content::FirstScene); }

void PlayTest::Restart() {
    RestartEngine();
    // Fingers held before the restart are forgotten without a release, so their old ids must not
    // be used again.
    fingers.clear();
    content::RegisterGame();
    RestTheCursor();
}

// Where a player leaves it, clear of the controls.
void PlayTest::RestTheCursor() { DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f); }

void PlayTest::LoadScene(const std::string& name) {
    Scenes::Load(name);
    RunFrames(2);
}

bool PlayTest::RunUntilScene(const std::string& name, Duration limit) {
    const bool arrived = RunUntil([&] { return Scenes::CurrentName() == name; }, limit);
    RunFrames();
    return arrived;
}

Ref<Node> PlayTest::Shown(std::string_view control) {
    const auto nodes = ShownNodes(control);
    // Where several nodes match, the last one found wins.
    return nodes.empty() ? nullptr : nodes.back();
}

std::vector<std::string> PlayTest::ShownTexts() {
    std::vector<std::string> texts;
    for (const Ref<ui::Text>& text : Scenes::FindAll<ui::Text>()) {
        if (text->IsLive() && !text->Content.empty() && IsOnScreen(text->GetNode())) texts.push_back(text->Content);
    }
    return texts;
}

bool PlayTest::ShowsText(std::string_view part) {
    return std::ranges::any_of(ShownTexts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

std::vector<std::string> PlayTest::ControlsWithoutKeys(std::function<bool(Ref<Node>)> exempt) {
    std::vector<Ref<Node>> controls;
    for (const auto& button : Scenes::FindAll<ui::Button>()) controls.push_back(button->GetNode());
    for (const auto& toggle : Scenes::FindAll<ui::Toggle>()) controls.push_back(toggle->GetNode());
    for (const auto& slider : Scenes::FindAll<ui::Slider>()) {
        if (slider->Interactable) controls.push_back(slider->GetNode());
    }
    std::vector<std::string> names;
    for (const Ref<Node>& node : controls) {
        if (IsOnScreen(node) && ui::Interface::ReachablePoint(node) && !node->FindDescendant("KeyCap") &&
            !(exempt && exempt(node)))
            names.push_back(node->Path());
    }
    return names;
}

Ref<Node> PlayTest::Await(std::string_view control) {
    Ref<Node> found;
    const auto reachable = [&] {
        for (const Ref<Node>& node : ShownNodes(control)) {
            // There is no early exit, so the last reachable match is taken, and a covered namesake
            // does not get in the way.
            if (ui::Interface::ReachablePoint(node)) found = node;
        }
        return bool(found);
    };
    if (RunUntil(reachable, 1s)) return found;
    throw Error(fmt::format("The control {} is {}. {} shows {}", control,
                            Shown(control) ? "covered" : "not on the screen", Scenes::CurrentName(),
                            testing::PrintToString(ShownTexts())));
}

int PlayTest::Press(std::string_view control) { return Press(Await(control)); }

int PlayTest::Press(Ref<Node> control) {
    // A control inside a list's content may be scrolled out of view, so it is revealed first, and
    // a frame passes before its reachable point is sought.
    if (const auto list = control->GetInParents<ui::ScrollList>();
        list && control->IsWithin(list->Content->GetNode())) {
        list->Reveal(control);
        RunFrames();
    }
    const std::optional<Vec2> point = ui::Interface::ReachablePoint(control);
    if (!point) throw Error("No finger can reach " + control->Path());

    // Takes the lowest free id: with 0 and 2 held, the next finger is 1.
    int id = 0;
    while (fingers.contains(id)) ++id;
    // The canvas scale is kept with the finger so that a later drag can turn canvas units into
    // pixels.
    fingers[id] = {*point, control->GetInParents<ui::Canvas>()->ScaleFactor()};
    DeviceFeed::FingerDown(id, *point);
    RunFrames();
    return id;
}

// The finger must still be held, or the lookup throws. With zero frames nothing moves.
void PlayTest::Drag(int id, Vec2 offset, int frames) {
    Finger& finger = fingers.at(id);
    for (int frame = 0; frame < frames; ++frame) {
        // An offset of 100 units at a scale of 2 over 4 frames moves the finger 50 pixels a frame.
        finger.Position += offset * finger.PixelsPerUnit / float(frames);
        DeviceFeed::FingerMove(id, finger.Position);
        RunFrames();
    }
}

void PlayTest::Release(int id) {
    fingers.erase(id);
    DeviceFeed::FingerUp(id);
    RunFrames();
}

void PlayTest::Tap(std::string_view control) { Tap(Await(control)); }

void PlayTest::Tap(Ref<Node> control) {
    const int finger = Press(control);
    // Pressing has already run the first frame of the tap, so two more make up the three.
    RunFrames(TapFrames - 1);
    Release(finger);
    RunFrames();
}

void PlayTest::HoldKey(Key key) {
    DeviceFeed::SetKey(key, true);
    RunFrames();
}

void PlayTest::ReleaseKey(Key key) {
    DeviceFeed::SetKey(key, false);
    RunFrames();
}

void PlayTest::TapKey(Key key) {
    HoldKey(key);
    RunFrames(TapFrames - 1);
    ReleaseKey(key);
    RunFrames();
}
