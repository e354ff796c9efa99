#pragma once

#include "engine/scene/Scenes.h"

namespace game {

/// The camera's root node, and the services that live under it.
class CameraInstance {
public:
    static constexpr char RootName[] = "GameCamera";

    /// Made when the scene has none.
    static engine::Ref<engine::Node> GetCameraRoot();

    /// The first T under the root, or a new one on a new child of this name.
    template <class T>
    static engine::Ref<T> CreateInstance(const char* name) {
        const engine::Ref<T> found = GetCameraRoot()->GetInChildren<T>();
        return found ? found : GetCameraRoot()->AddChild(name)->Add<T>();
    }

    /// The same, remembered as the scene's one T.
    template <class T>
    static engine::Ref<T> Service(const char* name) {
        if (!engine::SceneInstance<T>::Get()) engine::SceneInstance<T>::Set(CreateInstance<T>(name));
        return engine::SceneInstance<T>::Get();
    }
};

}  // namespace game
