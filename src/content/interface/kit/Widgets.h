#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/kit/Palette.h"
#include "engine/platform/Devices.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

/// The pieces that all screens are made of. Lengths are units of a canvas of 1920 x 1080, with y up.
namespace content {

/// The colours of the interface.
namespace theme {
inline constexpr engine::Color Shade = engine::Color::Hex(0x0b0f1e, 0.7f);  ///< Over the game, behind a dialog.
inline constexpr engine::Color Panel = engine::Color::Hex(0x161d36, 0.94f);
inline constexpr engine::Color Inset = engine::Color::Hex(0x0d1226, 0.8f);
inline constexpr engine::Color Plain = engine::Color::Hex(0x34406b);  ///< A button of no special rank.
inline constexpr engine::Color Accent = palette::Blue;
inline constexpr engine::Color Good = palette::Green;
inline constexpr engine::Color Bad = palette::Red;
inline constexpr engine::Color Highlight = palette::Amber;
inline constexpr engine::Color Text = palette::White;
inline constexpr engine::Color DimText = palette::Ash;
}  // namespace theme

namespace anchor {
inline constexpr engine::Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr engine::Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr engine::Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace anchor

/// Where a rectangle lies in its parent's.
struct Area {
    engine::Vec2 AnchorMin, AnchorMax, Pivot, OffsetMin, OffsetMax;
};

/// Of a fixed size, with its own anchor point so far from the parent's.
Area At(engine::Vec2 anchorPoint, engine::Vec2 offset, engine::Vec2 size);
/// The parent's rectangle less margins.
Area Inset(float left, float top, float right, float bottom);
inline Area Inset(float margin = 0) { return Inset(margin, margin, margin, margin); }
/// Across the parent, so far below its top or above its bottom.
Area TopRow(float from, float height, float sideMargin = 0);
Area BottomRow(float from, float height, float sideMargin = 0);

/// Gives a node, such as a template's root, its rectangle.
engine::Ref<engine::ui::Rect> SetArea(engine::Ref<engine::Node> node, const Area& area);
engine::Ref<engine::Node> AddArea(engine::Ref<engine::Node> parent, std::string name, const Area& area = Inset());

// White pictures to tint
engine::SpritePtr RoundedSprite();  ///< For the sliced style.
engine::SpritePtr DiscSprite();
// White icons in the icon font's style, for what it has none of
engine::SpritePtr TankIcon();
engine::SpritePtr MechIcon();

/// Makes the node a rounded card, which stops pointers.
engine::Ref<engine::ui::Image> MakeCard(engine::Ref<engine::Node> node, engine::Color tint = theme::Panel);
engine::Ref<engine::Node> AddCard(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                  engine::Color tint = theme::Panel);
/// A plain sheet over the whole parent, which stops pointers.
engine::Ref<engine::ui::Image> AddSheet(engine::Ref<engine::Node> parent, std::string name,
                                        engine::Color tint = theme::Shade);
/// Keeps its aspect.
engine::Ref<engine::ui::Image> AddPicture(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                          engine::SpritePtr picture = {}, engine::Color tint = engine::colors::White);

struct TextStyle {
    float Size = 32;
    engine::ui::Align Horizontal = engine::ui::Align::Center;
    engine::Color Tint = theme::Text;
    bool Bold = false;
    engine::ui::Align Vertical = engine::ui::Align::Center;
};

engine::Ref<engine::ui::Text> AddLabel(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                       std::string text = {}, const TextStyle& style = {});

/// Makes the node, which has a graphic, a button that clicks audibly.
engine::Ref<engine::ui::Button> MakeButton(engine::Ref<engine::Node> node);
/// A card with a caption, which is its child "Caption".
engine::Ref<engine::ui::Button> AddButton(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                          std::string caption, engine::Color tint = theme::Accent);
/// A disc with a glyph of `Font::Icon`, which is its child "Icon".
engine::Ref<engine::ui::Button> AddIconButton(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                              std::string_view icon, engine::Color tint = theme::Plain);
/// Lets the keys press the control, and shows the first of them on a small cap at its corner.
void BindKeys(engine::Ref<engine::Node> control, std::vector<engine::Key> keys, bool showCap = true);
/// Shows a key on a small cap at the control's corner.
void ShowKeyCap(engine::Ref<engine::Node> control, engine::Key key);
/// A cap with its own text, for a control that several keys work together.
void ShowKeyCap(engine::Ref<engine::Node> control, const std::string& label);
/// Lets the back key press the control while it is the newest one shown, and shows that key on its cap.
void BindBackKey(engine::Ref<engine::Node> control);
/// Moves a small control's key cap out from over its face to just beside the given side of it, such as
/// `anchor::Left`, whence it grows away from the control where the screen is small.
void PutKeyCapBeside(engine::Ref<engine::Node> control, engine::Vec2 side);
/// What a click of the button or one of the keys does, given as to `Event::Subscribe`. The first key shows on its cap.
template <class... Listener>
void WhenPressed(const engine::Ref<engine::ui::Button>& button, std::vector<engine::Key> keys, Listener&&... listener) {
    button->Clicked.Subscribe(std::forward<Listener>(listener)...);
    BindKeys(button->GetNode(), std::move(keys));
}

/// A bar that only shows a value.
engine::Ref<engine::ui::Slider> AddGauge(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                         engine::Color fill);
/// Gives the node the clipped "Viewport/Content", for a layout that fits its content.
engine::Ref<engine::ui::ScrollList> MakeScrollList(engine::Ref<engine::Node> node, bool horizontal = false);
/// A hidden, full-screen panel for a `MenuPanelManager`. It fades in when it is shown, in pause too.
engine::Ref<engine::Animator> AddScreen(engine::Ref<engine::Node> parent, std::string name);

}  // namespace content
