/*
 * Copies a tree in two passes: the first pairs every node and component with a new handle, the
 * second constructs the copies. Links copied in the second pass are translated through the
 * file-wide pointer to the running TreeCopy, so only one copy can be under way at a time.
 */
#include "engine/scene/TreeCopy.h"

namespace engine {
namespace {
const TreeCopy* current = nullptr;
}

bool detail::copyingTree = false;

detail::Handle detail::HandleInCopy(Handle original) { return TreeCopy::Translate(original); }

TreeCopy::TreeCopy() {
    current = this;
    detail::copyingTree = true;
}

TreeCopy::~TreeCopy() {
    current = nullptr;
    detail::copyingTree = false;
}

Node* TreeCopy::Of(const Node& original) {
    TreeCopy copy;
    // Must cover the whole tree before anything is copied, as a component may link to a node that
    // is copied after it.
    copy.AllotHandles(original);
    return copy.CopyNode(original);
}

detail::Handle TreeCopy::Translate(detail::Handle original) {
    const auto found = current->byIndex.find(original.Index);
    // An equal index alone does not prove a match, so the whole handle is compared.
    return found != current->byIndex.end() && found->second.Original == original ? found->second.Copy : original;
}

void TreeCopy::AllotHandles(const Node& node) {
    const auto allot = [&](const Tracked& object) {
        byIndex[object.handle.Index] = {object.handle, detail::AllotHandle()};
    };
    allot(node);
    for (const Component* component : node.components) allot(*component);
    for (const Node* child : node.children) AllotHandles(*child);
}

Node* TreeCopy::CopyNode(const Node& original) {
    Node* copy = new Node(original);
    copy->name = original.name;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->activeSelf = original.activeSelf;
    copy->watchedForMoves = original.watchedForMoves;
    copy->hooksHeld = original.hooksHeld;
    // The order is kept, since the Spawn for components finds its counterpart by index.
    for (const Component* component : original.components)
        copy->components.push_back(component->type->Copy(*component));
    for (const Node* child : original.children) {
        copy->children.push_back(CopyNode(*child));
        copy->children.back()->parent = copy;
    }
    return copy;
}

}  // namespace engine
