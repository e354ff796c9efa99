/*
 * Paints the discs of the stick and buttons in code and registers each under
 * `BaseControl::TextureFolder` plus its name. Every entry of the button table yields two pictures,
 * a dark one at rest and a light one for a press.
 */
#include "content/interface/LayoutPictures.h"

#include "content/kit/Painter.h"
#include "engine/platform/Platform.h"
#include "game/input/layout/BaseControl.h"

using namespace engine;

namespace content {
namespace {

constexpr int PictureSize = 128;  ///< Pixels.
// 128 / 2 - 2 gives 62, so the disc stops 2 pixels short of the picture's edge.
constexpr float Radius = PictureSize / 2 - 2;

struct ButtonFace {
    const char* Name;
    const char* Icon;
};

constexpr ButtonFace Buttons[] = {
    {"Fire", "target"}, {"Aim", "crosshairs"}, {"Jump", "arrow-up-bold"}, {"Crouch", "arrow-down-bold"},
    {"Sprint", "run"},
};

/// A disc with a white rim, and perhaps an icon.
void RegisterDisc(const std::string& name, Color fill, const char* icon = nullptr, Color ink = colors::White) {
    const auto paint = [=](Painter& painter) {
        painter.Disc(painter.Center(), Radius, fill).Ring(painter.Center(), Radius, 4, colors::White);
        if (icon) painter.Icon(icon, painter.Center(), PictureSize / 2, ink);
    };
    Resources::RegisterPicture(game::BaseControl::TextureFolder + name,
                               PaintedTexture(name, PictureSize, PictureSize, paint));
}

}  // namespace

void RegisterLayoutPictures() {
    const Color resting = colors::Black.WithAlpha(0.35f);
    const Color lit = colors::White.WithAlpha(0.85f);
    RegisterDisc("StickRing", resting);
    RegisterDisc("StickKnob", lit);
    for (const auto& [name, icon] : Buttons) {
        RegisterDisc(name, resting, icon);
        // Black ink, as the default white would be lost on the light disc. "Fire" becomes
        // "FirePressed".
        RegisterDisc(std::string(name) + "Pressed", lit, icon, colors::Black);
    }
}

}  // namespace content
