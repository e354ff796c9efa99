#pragma once

#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// What is live in the interface, so that hidden panels cost nothing. For the engine's own use.
struct InterfaceState {
    struct HeldPointer {
        Pointer Data;
        Ref<Node> Over{};
        bool Dragged = false;
    };

    std::vector<Ref<Canvas>> Canvases;
    std::vector<Ref<Graphic>> Graphics;
    std::vector<Ref<Layout>> Layouts;
    std::vector<HeldPointer> Pointers;
    Ref<Node> Hovered;

    static InterfaceState& Get();
};

/// Whether a node of the interface is drawn before, and so under, another.
bool DrawsBefore(Ref<Node> a, Ref<Node> b);

/// Whether its canvas, groups and clip areas let a pointer at this point through to the node.
bool PointerGetsThrough(Ref<Node> node, Vec2 point);

}  // namespace engine::ui
