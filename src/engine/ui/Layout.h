#pragma once

#include "engine/ui/Graphic.h"

namespace engine::ui {

/// Places rectangles once a frame, after all callbacks, while it is live.
class Layout : public Component {
public:
    virtual void Arrange() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Puts the active children in a row from the left or a column from the top, each at its own size.
class ListLayout final : public Layout {
public:
    bool Horizontal = false;
    float Spacing = 0;
    Vec2 Padding{};
    Align Along = Align::Start;
    Align Across = Align::Center;
    bool StretchesAcross = false;
    bool FitsContent = false;  ///< Sets its own length to what the children take.

    void Arrange() override;
};

/// Puts the active children in equal cells, row by row from the top left.
class GridLayout final : public Layout {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{};
    Vec2 Padding{};
    int Columns = 0;  ///< 0 for as many as fit.
    Align Horizontal = Align::Start;
    bool FitsContent = false;  ///< Sets its own height to what the rows take.

    void Arrange() override;
};

/// Derives one side of its rectangle from the other.
class AspectFitter final : public Layout {
public:
    enum class Mode { WidthFromHeight, HeightFromWidth };

    float Ratio = 1;  ///< Width over height.
    Mode Fits = Mode::WidthFromHeight;

    void Arrange() override;
};

}  // namespace engine::ui
