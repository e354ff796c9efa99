/*
 * Gives access to the scene's manager and to state that belongs to the process. What one scene
 * tells the next and the debug switch lie in `ProcessState`, not in the component, so they do not
 * depend on a manager being present.
 */
#include "game/core/GameManager.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

namespace {
struct DebugSwitch {
    bool On = false;
};
}  // namespace

MApplication::MApplication() {
    Platform::Device().KeepsScreenAwake = true;
    Log::Info("MApplication initialization performed.");
}

MApplication& MApplication::Instance() { return ProcessState<MApplication>(); }

Ref<GameManager> GameManager::Instance() { return SceneInstance<GameManager>::GetOrFind(); }

bool GameManager::ShowDebugs() { return ProcessState<DebugSwitch>().On; }

void GameManager::SetShowDebugs(bool show) { ProcessState<DebugSwitch>().On = show; }

void GameManager::OnCreate() {
    // The first manager keeps the place; a later one stays unregistered.
    if (!SceneInstance<GameManager>::Get()) SceneInstance<GameManager>::Set(this);
}

}  // namespace game
