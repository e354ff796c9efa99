#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Immediate-mode drawing over everything, for loading screens and debug windows. Use it in `OnOverlay` only.
/// Its rectangles are pixels from the screen's top left. Widgets tell whether the user changed or pressed them.
class Overlay {
public:
    static void Picture(Rect2 area, const TexturePtr& texture, Color tint = colors::White, float degreesClockwise = 0);
    static void Box(Rect2 area, std::string_view label = {}, Color fill = colors::Black.WithAlpha(0.6f));
    static void Label(Vec2 topLeft, std::string_view text, Color color = colors::White, float pixelSize = 18);
    static bool Button(Rect2 area, std::string_view label);

    /// A movable, scrolling window, first shown at `area`. The widgets below go inside `contents`, one under another.
    static void Window(std::string_view title, Rect2 area, const std::function<void()>& contents);
    static void Line(std::string_view text);
    static void Separator();
    /// Puts the next widget beside the last.
    static void SameLine();
    static bool Button(std::string_view label);
    static bool Toggle(std::string_view label, bool& value);
    static bool Slider(std::string_view label, float& value, float min, float max);
    static bool TextField(std::string_view label, std::string& value);
    static bool Choice(std::span<const std::string> options, int& selected, int columns);

    // For the `Engine`
    /// Whether the cursor is over a window, which then keeps it from the interface.
    static bool WantsMouse();
    static void BeginFrame();
    static void EndFrame();
    static void Draw();
};

}  // namespace engine
