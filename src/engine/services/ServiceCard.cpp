/*
 * Builds plain cards of canvas, plate and text from nodes whose places are given as shares of
 * their parent. FullScreen and Strip each open a canvas of their own under the owner and return
 * its node, which is then the card that AddButton takes. Everything hangs below that node, so the
 * buttons and their key bindings belong to the card's tree.
 */
#include "engine/services/ServiceCard.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Rect.h"

namespace engine::service_card {

namespace {
// A full-screen card takes one order more than a strip, so it covers a strip shown at the same
// time.
constexpr int AboveTheGame = 10000;
constexpr Color Paper = Color::Hex(0x1d2433);
constexpr Color ButtonFace = Color::Hex(0x3d6fd1);
constexpr Color CapFace = Color::Hex(0x111722);
constexpr float MessageSize = 48;

// Shares of the parent.
constexpr Rect2 Whole{{0, 0}, {1, 1}};
constexpr Rect2 MessageArea{{0.15f, 0.35f}, {0.7f, 0.45f}};
constexpr Rect2 StripArea{{0, 0}, {1, 0.05f}};
constexpr Vec2 ButtonSize{0.18f, 0.1f};
constexpr float ButtonBottom = 0.18f;

Ref<Node> AddArea(Ref<Node> parent, std::string name, Rect2 area) {
    const Ref<Node> node = parent->AddChild(std::move(name));
    const auto rect = node->Add<ui::Rect>();
    // With the anchors at the area's corners and no offsets, the node keeps its share when the
    // parent changes size.
    rect->SetAnchors(area.Min, area.Max());
    rect->SetOffsets({}, {});
    return node;
}

Ref<Node> AddPlate(Ref<Node> parent, std::string name, Rect2 area, Color color) {
    const Ref<Node> node = AddArea(parent, std::move(name), area);
    const auto image = node->Add<ui::Image>();
    image->Tint = color;
    // The plate stops pointers even where it shows nothing else, so they don't reach what lies
    // below.
    image->TakesPointers = true;
    return node;
}

/// A key cap over the button's lower right corner, as on the game's own controls, which grows on a small screen as
/// theirs do.
void AddKeyCap(Ref<Node> button, Key key) {
    const std::string label = KeyLabel(key);
    const Ref<Node> cap = button->AddChild("KeyCap");
    const auto rect = cap->Add<ui::Rect>();
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    const Vec2 corner{6, -6};
    const Vec2 size{18 + 12 * float(label.size()), ui::LegibleSize::KeyCapHeight};
    // A one-letter label gives a width of 18 + 12 = 30, so the cap runs from 24 units left of the
    // button's right edge to 6 beyond it.
    rect->SetOffsets(corner - Vec2(size.x, 0), corner + Vec2(0, size.y));
    const auto face = cap->Add<ui::Image>();
    face->Tint = CapFace;
    face->TakesPointers = false;
    cap->Add<ui::LegibleSize>();
    const auto text = AddArea(cap, "Key", Whole)->Add<ui::Text>();
    text->Content = label;
    text->FontSize = ui::LegibleSize::KeyCapLetters;
    text->Face = Typeface::Bold;
    text->Wraps = false;
}

void AddText(Ref<Node> parent, Rect2 area, std::string content, float size = MessageSize) {
    const auto text = AddArea(parent, "Text", area)->Add<ui::Text>();
    text->Content = std::move(content);
    text->FontSize = size;
}

}  // namespace

Ref<Node> FullScreen(Ref<Node> owner, std::string name, std::string message) {
    const Ref<Node> card = ui::AddCanvas(owner, std::move(name), AboveTheGame + 1);
    AddText(AddPlate(card, "Paper", Whole, Paper), MessageArea, std::move(message));
    return card;
}

Ref<Node> Strip(Ref<Node> owner, std::string name, std::string message) {
    const Ref<Node> card = ui::AddCanvas(owner, std::move(name), AboveTheGame);
    AddText(AddPlate(card, "Paper", StripArea, Paper), Whole, std::move(message));
    return card;
}

void AddButton(Ref<Node> card, std::string name, std::string label, float across, std::function<void()> action,
               std::vector<Key> keys) {
    // `across` is the button's middle: 0.5 with a width of 0.18 puts it from 0.41 to 0.59.
    const Ref<Node> node =
        AddPlate(card, std::move(name), {{across - ButtonSize.x / 2, ButtonBottom}, ButtonSize}, ButtonFace);
    node->Add<ui::Button>()->Clicked.Subscribe(std::move(action));
    AddText(node, Whole, std::move(label));
    if (keys.empty()) return;
    // The cap reads the first key before the list is moved into the binding.
    AddKeyCap(node, keys.front());
    node->Add<ui::KeyBinding>(std::move(keys));
}

}  // namespace engine::service_card
