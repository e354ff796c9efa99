#pragma once

#include <unordered_map>

#include "engine/scene/Node.h"

namespace engine {

/// Copies a tree with its inner links pointed at the copy. It allots all new handles first; while it then
/// copy-constructs the components, each `Ref` that is copied looks its handle up here.
class TreeCopy {
public:
    /// The copy is inactive, and neither a root of the scene nor anybody's child yet.
    static Node* Of(const Node& original);

    /// The handle of the object's copy, or its own when it is outside the tree being copied.
    static detail::Handle Translate(detail::Handle original);

private:
    struct Pair {
        detail::Handle Original;
        detail::Handle Copy;
    };

    TreeCopy();
    ~TreeCopy();

    void AllotHandles(const Node& node);
    Node* CopyNode(const Node& original);

    std::unordered_map<std::uint32_t, Pair> byIndex;
};

namespace detail {
/// A handle that reads as empty until an object takes it.
Handle AllotHandle();
}  // namespace detail

}  // namespace engine
