#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/scene/Component.h"

namespace engine::ui {

/// Something drawn in its node's `Rect`.
class Graphic : public Component {
public:
    Color Tint = colors::White;
    /// Stops pointers, even when fully transparent, and hands them to the nearest handler at or above it.
    bool TakesPointers = false;

    void OnEnable() override;
    void OnDisable() override;
};

class Image final : public Graphic {
public:
    enum class Style { Simple, Sliced, Filled };
    enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

    SpritePtr Picture;  ///< Empty draws a plain rectangle.
    Style Type = Style::Simple;
    bool KeepsAspect = false;
    Fill FillKind = Fill::FromLeft;
    float FillAmount = 1;   ///< 0..1, for the filled style.
    float BorderScale = 1;  ///< Units per pixel of a sliced picture's border.
};

enum class Align { Start, Center, End };

/// UTF-8 text with line breaks.
class Text final : public Graphic {
public:
    std::string Content;
    Typeface Face = Typeface::Regular;
    float FontSize = 32;  ///< Canvas units.
    Align Horizontal = Align::Center;
    Align Vertical = Align::Center;  ///< Start is the top.
    bool Wraps = true;
    bool ShrinksToFit = true;
    Color Outline = colors::Clear;  ///< Keeps it readable over the world.

    /// What it needs at its font size, wrapped to its present width.
    Vec2 PreferredSize() const;
    /// How tall its letters stand on the screen, in pixels, once shrunk to fit its rectangle.
    float ShownPixels() const;
};

}  // namespace engine::ui
