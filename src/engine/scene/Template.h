#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

using NodeBuilder = std::function<void(Ref<Node> root)>;

/// The template of this name: a tree that is never active, built on first use and kept across scenes.
/// Its components can be read and written but get no callbacks.
Ref<Node> Template(const std::string& name, const NodeBuilder& build);

/// Builds a tree in the running scene and only then activates it, so that its components are created with their
/// settings in place. A scene's builder needs none of this: nothing is created until it returns.
Ref<Node> Build(std::string name, const NodeBuilder& build, Ref<Node> parent = {});

/// Copies a template, or any other node, with its inner links pointed at the copy, and activates the copy if the
/// original's own switch is on. The copy keeps the local pose and is named after the original plus "(Clone)".
Ref<Node> Spawn(Ref<Node> original, Ref<Node> parent = {});
Ref<Node> Spawn(Ref<Node> original, Vec3 position, Quat rotation, Ref<Node> parent = {});

/// Copies the component's node and gives the matching component of the copy.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Spawn(Ref<T> original, Placement... placement) {
    const auto& siblings = original->GetNode()->Components();
    const auto index = std::find(siblings.begin(), siblings.end(), original.Get()) - siblings.begin();
    const Ref<Node> copy = Spawn(original->GetNode(), placement...);
    return copy ? Ref(copy->Components().at(index)).template As<T>() : nullptr;
}

}  // namespace engine
