#pragma once

#include "content/interface/kit/Widgets.h"

/// What the menu and the play scenes both show.
namespace content {

/// A canvas below the interface's root. Higher orders lie on top.
using engine::ui::AddCanvas;

/// The question dialog and the notice of a change of settings, on a canvas above all others.
void AddSharedDialogs(engine::Ref<engine::Node> root);

/// A row with a caption and a switch, which is its toggle's node.
engine::Ref<engine::ui::Toggle> AddSwitchRow(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                             std::string caption);
/// Binds a key to a switch, with its cap beside the switch on its right: on the switch it would sit on its knob.
void BindSwitchKey(engine::Ref<engine::ui::Toggle> toggle, engine::Key key);
/// The keys of a slider's two step buttons.
struct SliderKeys {
    engine::Key Lower, Raise;
};

/// A slider from 0 to 1 that the player can drag, or move in steps by the buttons at its ends, which its keys press.
/// The buttons lie outside the area, as far as `SliderEndRoom` on each side. A step of 0 is a tenth of the range.
engine::Ref<engine::ui::Slider> AddSlider(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                          SliderKeys keys, float step = 0);
/// Canvas units beside a slider's track for each of its step buttons.
inline constexpr float SliderEndRoom = 90;
/// Where a slider goes in a row that has a caption on its left, a step button on either side, and at most a switch or
/// a short figure on its right.
Area SliderTrack();
/// Two rows, 190 units in all, for the volumes of sound and music.
void AddVolumeRows(engine::Ref<engine::Node> parent, float top, float sideMargin);
/// A row of four buttons, pressed by the keys 1 to 4, that set the graphics quality at once. It needs 960 units of
/// width.
void AddQualityRow(engine::Ref<engine::Node> parent, float top, float sideMargin);

}  // namespace content
