/*
 * Finds which nodes lie under a point, topmost first, and which of them or their ancestors handles
 * it. Enabled graphics keep themselves in the shared InterfaceState; NodesAt filters that list by
 * rect, groups, clips and canvas, and sorts it by the reverse of the drawing order. HandlerAt
 * builds on NodesAt, and ReachablePoint on HandlerAt. DrawsBefore also orders the canvases for
 * drawing, so what is seen on top is also what is hit.
 */
#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InterfaceState.h"

namespace engine::ui {
namespace {

/// The node's first component of a final class, found by its class alone: hit tests ask this of many nodes a frame.
template <class T>
requires std::is_final_v<T> T* Own(const Node& node) {
    for (Component* component : node.Components()) {
        // An exact match is enough because a final class has no subclasses.
        if (component->IsExactly<T>()) return static_cast<T*>(component);
    }
    return nullptr;
}

/// The canvas's order, then the sibling indices from the root down.
std::vector<int> DrawKey(const Node* node) {
    std::vector<int> key;
    const Ref<Canvas> canvas = node->GetInParents<Canvas>();
    for (; node; node = node->Parent().Get()) key.push_back(node->SiblingIndex());
    key.push_back(canvas ? canvas->Order : 0);
    // A node with index 3 in a root with index 2, on a canvas of order 5, gets {5, 2, 3}. A
    // parent's key is the start of its child's, and so compares as less.
    std::ranges::reverse(key);
    return key;
}

struct Place {
    int Depth = 0;
    int Order = 0;  ///< Of its canvas.
};

Place PlaceOf(const Node* node) {
    Place place;
    bool inCanvas = false;
    for (; node; node = node->Parent().Get(), ++place.Depth) {
        // The nearest canvas sets the order, but the walk goes on to the root to count the depth.
        if (inCanvas) continue;
        if (const Canvas* canvas = Own<Canvas>(*node)) {
            place.Order = canvas->Order;
            inCanvas = true;
        }
    }
    return place;
}

const Node* Lifted(const Node* node, int steps) {
    // Zero or negative steps leave the node where it is, so a caller can pass the difference in
    // depth both ways and only the deeper node rises.
    for (; steps > 0; --steps) node = node->Parent().Get();
    return node;
}

bool HasHandler(const Node& node) {
    return std::ranges::any_of(node.Components(), [](const Component* component) {
        return component->IsLive() && dynamic_cast<const PointerHandler*>(component);
    });
}

}  // namespace

InterfaceState& InterfaceState::Get() { return ProcessState<InterfaceState>(); }

void Graphic::OnEnable() { InterfaceState::Get().Graphics.emplace_back(this); }
void Graphic::OnDisable() { RemoveFirst(InterfaceState::Get().Graphics, this); }

bool DrawsBefore(Ref<Node> a, Ref<Node> b) {
    // Compares the keys without building them: the lines from the root agree down to where they part, so only the
    // two nodes just past the parting need their sibling indices looked up.
    const Place placeA = PlaceOf(a.Get());
    const Place placeB = PlaceOf(b.Get());
    if (placeA.Order != placeB.Order) return placeA.Order < placeB.Order;
    const Node* upA = Lifted(a.Get(), placeA.Depth - placeB.Depth);
    const Node* upB = Lifted(b.Get(), placeB.Depth - placeA.Depth);
    // Here one node is the other's ancestor, and the ancestor draws first. For a node compared
    // with itself this gives false, as sorting requires.
    if (upA == upB) return placeA.Depth < placeB.Depth;
    // Both are at the same depth now, so they reach a common parent, or the empty parent above two
    // roots, together.
    while (upA->Parent() != upB->Parent()) {
        upA = upA->Parent().Get();
        upB = upB->Parent().Get();
    }
    const int indexA = upA->SiblingIndex();
    const int indexB = upB->SiblingIndex();
    // Equal only for two roots outside the scene, where the lines below decide.
    return indexA != indexB ? indexA < indexB : DrawKey(a.Get()) < DrawKey(b.Get());
}

// Checks the node and its ancestors up to the nearest canvas, that one included; groups and clips
// above it don't count. A node without a canvas is never hit.
bool PointerGetsThrough(Ref<Node> node, Vec2 point) {
    for (const Node* at = node.Get(); at; at = at->Parent().Get()) {
        if (const Group* group = Own<Group>(*at); group && group->Enabled() && !group->TakesPointers) return false;
        if (const ClipArea* clip = Own<ClipArea>(*at); clip && clip->Enabled()) {
            if (!at->Get<Rect>()->ScreenRect().Contains(point)) return false;
        }
        if (const Canvas* canvas = Own<Canvas>(*at)) return canvas->IsLive();
    }
    return false;
}

std::vector<Ref<Node>> Interface::NodesAt(Vec2 point, Seeker seeker) {
    std::vector<Ref<Node>> nodes;
    for (const Ref<Graphic>& graphic : InterfaceState::Get().Graphics) {
        if (!graphic->TakesPointers) continue;
        const Ref<Node> node = graphic->GetNode();
        const Rect* rect = Own<Rect>(*node);
        if (rect && rect->ContainsScreenPoint(point) && PointerGetsThrough(node, point)) nodes.push_back(node);
    }
    if (seeker == Seeker::Key) {
        // Seen by a key, a node whose nearest handler lets keys through is not there, and what
        // lies beneath it can be found.
        std::erase_if(nodes, [](const Ref<Node>& node) {
            const auto handler = node->GetInParents<PointerHandler>();
            return handler && handler->LetsKeysThrough();
        });
    }
    // The swapped arguments put the node drawn last at the front.
    std::ranges::sort(nodes, [](const Ref<Node>& a, const Ref<Node>& b) { return DrawsBefore(b, a); });
    return nodes;
}

Ref<Node> Interface::HandlerAt(Vec2 point, Seeker seeker) {
    const std::vector<Ref<Node>> nodes = NodesAt(point, seeker);
    // Only the topmost node is asked. If neither it nor an ancestor has a live handler, the result
    // is empty, and nodes beneath it are not tried.
    Ref<Node> node = nodes.empty() ? nullptr : nodes.front();
    while (node && !HasHandler(*node)) node = node->Parent();
    return node;
}

std::optional<Vec2> Interface::ReachablePoint(Ref<Node> control) {
    // Cutting the area to the screen keeps the tried points on the visible part.
    const Rect2 area = control->Get<Rect>()->ScreenRect().Intersection({{}, Platform::ScreenSize()});
    const bool handlesItself = bool(control->Get<PointerHandler>());
    // Nine points are tried, the middle first, so a control that is partly covered can still be
    // reached.
    for (const float x : {0.5f, 0.2f, 0.8f}) {
        for (const float y : {0.5f, 0.8f, 0.2f}) {
            const Vec2 point = area.Min + area.Size * Vec2(x, y);
            const Ref<Node> handler = HandlerAt(point, Seeker::Key);
            // A control with a handler must itself be the one found; for a mere container, any
            // handler inside it will do.
            if (handler && (handlesItself ? handler == control : handler->IsWithin(control))) return point;
        }
    }
    return std::nullopt;
}

}  // namespace engine::ui
