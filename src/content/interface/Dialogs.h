#pragma once

#include "content/interface/kit/Widgets.h"

/// What the menu and the play scenes both show.
namespace content {

/// A canvas below the interface's root. Higher orders lie on top.
engine::Ref<engine::Node> AddCanvas(engine::Ref<engine::Node> root, std::string name, int order = 0);

/// The question dialog and the notice of a change of settings, on a canvas above all others.
void AddSharedDialogs(engine::Ref<engine::Node> root);

/// A row with a caption and a switch, which is its toggle's node.
engine::Ref<engine::ui::Toggle> AddSwitchRow(engine::Ref<engine::Node> parent, std::string name, const Area& area,
                                             std::string caption);
/// A slider from 0 to 1 that the player can drag.
engine::Ref<engine::ui::Slider> AddSlider(engine::Ref<engine::Node> parent, std::string name, const Area& area);
/// Two rows, 190 units in all, for the volumes of sound and music.
void AddVolumeRows(engine::Ref<engine::Node> parent, float top, float sideMargin);

}  // namespace content
