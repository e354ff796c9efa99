/*
 * Finds the camera's root node by name, or makes it, and caches it so that later calls skip the
 * search.
 */
#include "game/camera/CameraInstance.h"

#include "engine/base/ProcessState.h"

using namespace engine;

namespace game {
namespace {
struct CachedRoot {
    Ref<Node> Root;
};
}  // namespace

Ref<Node> CameraInstance::GetCameraRoot() {
    Ref<Node>& root = ProcessState<CachedRoot>().Root;
    if (!root) root = Scenes::FindNode(RootName);
    if (!root) root = Node::Create(RootName);
    return root;
}

}  // namespace game
