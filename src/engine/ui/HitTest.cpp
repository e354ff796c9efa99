#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InterfaceState.h"

namespace engine::ui {
namespace {

/// The canvas's order, then the sibling indices from the root down.
std::vector<int> DrawKey(Ref<Node> node) {
    std::vector<int> key;
    const Ref<Canvas> canvas = node->GetInParents<Canvas>();
    for (; node; node = node->Parent()) key.push_back(node->SiblingIndex());
    key.push_back(canvas ? canvas->Order : 0);
    std::ranges::reverse(key);
    return key;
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

bool DrawsBefore(Ref<Node> a, Ref<Node> b) { return DrawKey(a) < DrawKey(b); }

bool PointerGetsThrough(Ref<Node> node, Vec2 point) {
    for (; node; node = node->Parent()) {
        if (const auto group = node->Get<Group>(); group && group->Enabled() && !group->TakesPointers) return false;
        if (const auto clip = node->Get<ClipArea>(); clip && clip->Enabled()) {
            if (!node->Get<Rect>()->ScreenRect().Contains(point)) return false;
        }
        if (const auto canvas = node->Get<Canvas>()) return canvas->IsLive();
    }
    return false;
}

std::vector<Ref<Node>> Interface::NodesAt(Vec2 point, Seeker seeker) {
    std::vector<Ref<Node>> nodes;
    for (const Ref<Graphic>& graphic : InterfaceState::Get().Graphics) {
        if (!graphic->TakesPointers) continue;
        const Ref<Node> node = graphic->GetNode();
        const Ref<Rect> rect = node->Get<Rect>();
        if (rect && rect->ContainsScreenPoint(point) && PointerGetsThrough(node, point)) nodes.push_back(node);
    }
    if (seeker == Seeker::Key) {
        std::erase_if(nodes, [](const Ref<Node>& node) {
            const auto handler = node->GetInParents<PointerHandler>();
            return handler && handler->LetsKeysThrough();
        });
    }
    std::ranges::sort(nodes, [](const Ref<Node>& a, const Ref<Node>& b) { return DrawsBefore(b, a); });
    return nodes;
}

Ref<Node> Interface::HandlerAt(Vec2 point, Seeker seeker) {
    const std::vector<Ref<Node>> nodes = NodesAt(point, seeker);
    Ref<Node> node = nodes.empty() ? nullptr : nodes.front();
    while (node && !HasHandler(*node)) node = node->Parent();
    return node;
}

std::optional<Vec2> Interface::ReachablePoint(Ref<Node> control) {
    const Rect2 area = control->Get<Rect>()->ScreenRect().Intersection({{}, Platform::ScreenSize()});
    const bool handlesItself = bool(control->Get<PointerHandler>());
    for (const float x : {0.5f, 0.2f, 0.8f}) {
        for (const float y : {0.5f, 0.8f, 0.2f}) {
            const Vec2 point = area.Min + area.Size * Vec2(x, y);
            const Ref<Node> handler = HandlerAt(point, Seeker::Key);
            if (handler && (handlesItself ? handler == control : handler->IsWithin(control))) return point;
        }
    }
    return std::nullopt;
}

}  // namespace engine::ui
