#include "game/core/GameManager.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

MApplication::MApplication() {
    Platform::Device().KeepsScreenAwake = true;
    Log::Info("MApplication initialization performed.");
}

MApplication& MApplication::Instance() { return ProcessState<MApplication>(); }

Ref<GameManager> GameManager::Instance() { return SceneInstance<GameManager>::GetOrFind(); }

void GameManager::OnCreate() {
    if (!SceneInstance<GameManager>::Get()) SceneInstance<GameManager>::Set(this);
}

}  // namespace game
