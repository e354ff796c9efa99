/*
 * Builds the pieces of the interface as nodes with components: placed rectangles, cards, texts,
 * buttons with key caps, gauges, scroll lists and fading screens. An Area carries the placement:
 * the small functions at the top work out its anchors and offsets, and SetArea writes them to a
 * node's rectangle. Larger pieces are made from smaller ones, so a change to a card or a label
 * reaches buttons, gauges and caps too. The only shared state is the sprites and the fade's graph,
 * which are made at first use and then reused.
 */
#include "content/interface/kit/Widgets.h"

#include "content/kit/Painter.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineIcon.h"
#include "engine/ui/KeyBinding.h"
#include "game/frontend/BackButton.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace content {

namespace {

constexpr float FadeInTime = 0.12f;  // Seconds.

// Plays at the main camera's own position, so that distance does not dull the click. Without a
// camera it falls back to the origin.
void PlayClick() {
    const auto ears = Camera::Main();
    game::SoundManager::PlaySoundAtPosition(Clip(Sound::Click), ears ? ears->GetNode()->Position() : Vec3());
}

}  // namespace

// The anchor point serves as both anchors and as the pivot, so the offset runs between like points
// of the two rectangles. At(anchor::TopRight, {-30, -310}, {600, 120}) gives a lower left corner
// of {-630, -430} and an upper right one of {-30, -310}, both from the parent's upper right.
Area At(Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    const Vec2 corner = offset - size * anchorPoint;
    return {anchorPoint, anchorPoint, anchorPoint, corner, corner + size};
}

// With y up, the left and bottom margins go into the lower corner as they are, while the right and
// top ones are negated to move the upper corner inward.
Area Inset(float left, float top, float right, float bottom) {
    return {{0, 0}, {1, 1}, anchor::Center, {left, bottom}, {-right, -top}};
}

// Offsets are from the parent's top and so negative: from 100 with height 50 spans -150 to -100.
Area TopRow(float from, float height, float sideMargin) {
    return {anchor::TopLeft, anchor::TopRight, anchor::Top, {sideMargin, -from - height}, {-sideMargin, -from}};
}

Area BottomRow(float from, float height, float sideMargin) {
    return {anchor::BottomLeft, anchor::BottomRight, anchor::Bottom, {sideMargin, from}, {-sideMargin, from + height}};
}

// Reuses a rectangle that the node already has, so it can also be called again to move a node.
Ref<ui::Rect> SetArea(Ref<Node> node, const Area& area) {
    const auto rect = node->GetOrAdd<ui::Rect>();
    rect->SetAnchors(area.AnchorMin, area.AnchorMax);
    rect->SetPivot(area.Pivot);
    rect->SetOffsets(area.OffsetMin, area.OffsetMax);
    return rect;
}

Ref<Node> AddArea(Ref<Node> parent, std::string name, const Area& area) {
    return SetArea(parent->AddChild(std::move(name)), area)->GetNode();
}

// The slice border of 18 is wider than the corner radius of 16, so the round corners lie wholly in
// the parts that are not stretched. Keep it so if either number changes.
SpritePtr RoundedSprite() {
    static const SpritePtr sprite = PaintedSprite(
        "Rounded", 48, 48,
        [](Painter& paint) {
            paint.RoundedRectangle({{}, paint.Size()}, 16, colors::White);
        },
        Vec4(18));
    return sprite;
}

// The radius of 63 about the middle of 128 leaves one unit free all round, so the edge is not cut
// off.
SpritePtr DiscSprite() {
    static const SpritePtr sprite =
        PaintedSprite("Disc", 128, 128, [](Painter& paint) { paint.Disc(paint.Center(), 63, colors::White); });
    return sprite;
}

// Unlike the canvas, the icon's coordinates have y down: the tracks lie at 14 to 20.5 and the
// turret above them at 6 to 9.8.
SpritePtr TankIcon() {
    // Side on, facing right: tracks round four road wheels, the hull, and a turret with its long gun.
    static const SpritePtr sprite = OutlineIcon()
                                        .Box({1.5f, 14}, {22.5f, 20.5f}, 3.2f)
                                        .Disc({5, 17.25f}, 1.6f, true)
                                        .Disc({9.7f, 17.25f}, 1.6f, true)
                                        .Disc({14.3f, 17.25f}, 1.6f, true)
                                        .Disc({19, 17.25f}, 1.6f, true)
                                        .Polygon({{3, 13}, {21, 13}, {19.5f, 10.5f}, {4.5f, 10.5f}})
                                        .Box({7.5f, 6}, {15.5f, 9.8f}, 1.6f)
                                        .Box({14.5f, 7.1f}, {22.5f, 8.7f}, 0.4f)
                                        .Box({9.5f, 4.6f}, {12.5f, 6.5f}, 0.6f)
                                        .Draw("TankIcon");
    return sprite;
}

SpritePtr MechIcon() {
    // Face on: a cockpit with its window, a gun at either side, and two legs that bend back at the knee.
    static const SpritePtr sprite =
        OutlineIcon()
            .Box({6, 3}, {18, 11}, 2.2f)
            .Box({9, 5}, {15, 7.6f}, 0.9f, true)
            .Box({2, 4.5f}, {5.3f, 12.5f}, 1.2f)
            .Box({18.7f, 4.5f}, {22, 12.5f}, 1.2f)
            .Box({7.5f, 11.4f}, {16.5f, 13.4f}, 0.6f)
            .Polygon({{7.6f, 13}, {11.4f, 13}, {9.8f, 16.6f}, {10.6f, 19.6f}, {6.8f, 19.6f}, {5.8f, 16.6f}})
            .Polygon({{16.4f, 13}, {12.6f, 13}, {14.2f, 16.6f}, {13.4f, 19.6f}, {17.2f, 19.6f}, {18.2f, 16.6f}})
            .Box({4.6f, 19.2f}, {11.4f, 21.2f}, 0.7f)
            .Box({12.6f, 19.2f}, {19.4f, 21.2f}, 0.7f)
            .Draw("MechIcon");
    return sprite;
}

Ref<ui::Image> MakeCard(Ref<Node> node, Color tint) {
    const auto card = node->Add<ui::Image>();
    card->Picture = RoundedSprite();
    card->Type = ui::Image::Style::Sliced;
    card->Tint = tint;
    card->TakesPointers = true;
    return card;
}

Ref<Node> AddCard(Ref<Node> parent, std::string name, const Area& area, Color tint) {
    return MakeCard(AddArea(parent, std::move(name), area), tint)->GetNode();
}

// Has no picture, unlike a card, so it is a flat rectangle with square corners.
Ref<ui::Image> AddSheet(Ref<Node> parent, std::string name, Color tint) {
    const auto sheet = AddArea(parent, std::move(name))->Add<ui::Image>();
    sheet->Tint = tint;
    sheet->TakesPointers = true;
    return sheet;
}

Ref<ui::Image> AddPicture(Ref<Node> parent, std::string name, const Area& area, SpritePtr picture, Color tint) {
    const auto image = AddArea(parent, std::move(name), area)->Add<ui::Image>();
    image->Picture = std::move(picture);
    image->Tint = tint;
    image->KeepsAspect = true;
    return image;
}

Ref<ui::Text> AddLabel(Ref<Node> parent, std::string name, const Area& area, std::string text, const TextStyle& style) {
    const auto label = AddArea(parent, std::move(name), area)->Add<ui::Text>();
    label->Content = std::move(text);
    label->FontSize = style.Size;
    label->Horizontal = style.Horizontal;
    label->Vertical = style.Vertical;
    label->Tint = style.Tint;
    label->Face = style.Bold ? Typeface::Bold : Typeface::Regular;
    return label;
}

Ref<ui::Button> MakeButton(Ref<Node> node) {
    // The node must already have its graphic. Cards take pointers from the start, but AddPicture
    // does not ask for it, so a disc would depend on the default without this.
    node->Get<ui::Graphic>()->TakesPointers = true;
    const auto button = node->Add<ui::Button>();
    button->Clicked.Subscribe(PlayClick);
    return button;
}

Ref<ui::Button> AddButton(Ref<Node> parent, std::string name, const Area& area, std::string caption, Color tint) {
    const Ref<Node> card = AddCard(parent, std::move(name), area, tint);
    AddLabel(card, "Caption", Inset(10), std::move(caption), {.Size = 36, .Bold = true});
    return MakeButton(card);
}

Ref<ui::Button> AddIconButton(Ref<Node> parent, std::string name, const Area& area, std::string_view icon, Color tint) {
    const Ref<Node> disc = AddPicture(parent, std::move(name), area, DiscSprite(), tint)->GetNode();
    // Anchored to fractions of the disc rather than to units, so the glyph scales with it: 62% of
    // its width, or about 52 units on a disc of 84.
    AddPicture(disc, "Icon", {Vec2(0.19f), Vec2(0.81f), anchor::Center, {}, {}}, Font::Icon(icon), theme::Text);
    return MakeButton(disc);
}

void ShowKeyCap(Ref<Node> control, Key key) { ShowKeyCap(control, KeyLabel(key)); }

void ShowKeyCap(Ref<Node> control, const std::string& label) {
    // The width is estimated from the label's length in bytes, not measured: "Drag to turn" has
    // 12, which gives 18 + 144 = 162 units.
    const Vec2 size{18 + 12 * float(label.size()), ui::LegibleSize::KeyCapHeight};
    // On the control's lower right corner. Where the screen is small, it grows; over a small round button, from its
    // upper left, out from over the button's face, lest it hide half of it.
    Area corner = At(anchor::BottomRight, {6, -6}, size);
    const Vec2 face = control->Get<ui::Rect>()->SizeOffset();
    // Only the pivot changes. The offsets stay as At worked them out for the lower right corner,
    // so the cap starts in the same place and differs only in which way it grows.
    if (face.x == face.y && face.x < 100) corner.Pivot = anchor::TopLeft;
    const auto cap = MakeCard(AddArea(control, "KeyCap", corner), theme::Inset);
    cap->BorderScale = 0.4f;
    cap->TakesPointers = false;
    cap->GetNode()->Add<ui::LegibleSize>();
    AddLabel(cap->GetNode(), "Key", Inset(), label, {.Size = ui::LegibleSize::KeyCapLetters, .Bold = true})->Wraps =
        false;
}

void BindKeys(Ref<Node> control, std::vector<Key> keys, bool showCap) {
    // The cap must be made before the keys are moved away below. An empty list throws here, so a
    // control that shows a cap needs at least one key.
    if (showCap) ShowKeyCap(control, keys.at(0));
    control->Add<ui::KeyBinding>(std::move(keys));
}

void BindBackKey(Ref<Node> control) {
    control->Add<game::BackButton>();
    ShowKeyCap(control, Key::Escape);
}

// Needs a cap that ShowKeyCap, BindKeys or BindBackKey has already made. The cap's pivot is the
// point opposite the given side, so it grows outward. For anchor::Left, {0, 0.5}, away is {-1, 0}
// and the pivot {1, 0.5}: a cap of width w spans -6 - w to -6 from the control's left edge,
// centred on its height.
void PutKeyCapBeside(Ref<Node> control, Vec2 side) {
    constexpr float Gap = 6;
    const Ref<ui::Rect> cap = control->Find("KeyCap")->Get<ui::Rect>();
    const Vec2 size = cap->SizeOffset();
    const Vec2 away = side * 2.0f - 1.0f;  // From the control's middle toward that side.
    cap->SetAnchors(side, side);
    cap->SetPivot(Vec2(1) - side);
    cap->SetOffsets(away * Gap - size * (Vec2(1) - side), away * Gap + size * side);
}

Ref<ui::Slider> AddGauge(Ref<Node> parent, std::string name, const Area& area, Color fill) {
    const Ref<Node> track = AddCard(parent, std::move(name), area, theme::Inset);
    const Ref<Node> bar = AddCard(track, "Fill", Inset(), fill);
    // Cards take pointers, but a gauge only shows a value and must let touches through to what
    // lies beneath. The borders shrink because two of full size would be taller than a thin bar.
    for (const auto& image : track->GetAllInChildren<ui::Image>()) {
        image->BorderScale = 0.4f;
        image->TakesPointers = false;
    }
    const auto gauge = track->Add<ui::Slider>();
    // The slider shows its value through the fill's rectangle, so callers set the slider and leave
    // the fill alone.
    gauge->FillRect = bar->Get<ui::Rect>();
    gauge->Interactable = false;
    return gauge;
}

Ref<ui::ScrollList> MakeScrollList(Ref<Node> node, bool horizontal) {
    // Invisible, but as a sheet it takes pointers, so a drag that starts in a gap between items
    // still lands on the list.
    const Ref<Node> viewport = AddSheet(node, "Viewport", colors::Clear)->GetNode();
    viewport->Add<ui::ClipArea>();
    // The content starts at no length along the scrolling axis, at the left edge or the top, and
    // spans the viewport across it. A layout added by the caller has to give it its length.
    const Area along = horizontal ? Area{anchor::BottomLeft, anchor::TopLeft, anchor::Left, {}, {}} : TopRow(0, 0);
    const auto list = node->Add<ui::ScrollList>();
    list->Content = AddArea(viewport, "Content", along)->Get<ui::Rect>();
    list->Horizontal = horizontal;
    list->Vertical = !horizontal;
    return list;
}

Ref<Animator> AddScreen(Ref<Node> parent, std::string name) {
    static const AnimationGraphPtr fadeIn = SingleClipGraph(std::make_shared<AnimationClip>(AnimationClip{
        .Name = "FadeIn", .Length = FadeInTime, .Tracks = {{.Target = "", .Value = {{0, 0}, {FadeInTime, 1}}}}}));
    const Ref<Node> screen = AddArea(parent, std::move(name));
    screen->SetActive(false);
    // The clip's empty target is the screen itself, and the group holds the alpha that it raises
    // from 0 to 1.
    screen->Add<ui::Group>();
    const auto animator = screen->Add<Animator>(fadeIn);
    // Game time may stand still in a pause, which would leave the screen stuck at zero alpha.
    animator->UsesRealTime = true;
    return animator;
}

}  // namespace content
