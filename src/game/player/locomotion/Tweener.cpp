/*
 * Keeps a list of running tweens and advances it once per physics step. MoveTo and RotateTo
 * capture the starting pose when called and queue a function that blends from it by share. OnStep
 * applies each share, requeues what is unfinished and runs the callback of what has ended.
 */
#include "game/player/locomotion/Tweener.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"

using namespace engine;

namespace game {

Ref<Tweener> Tweener::Instance() {
    if (const auto existing = SceneInstance<Tweener>::Get()) return existing;
    const Ref<Node> node = Node::Create("Tweener");
    if (const auto cameras = SceneInstance<CameraManager>::Get()) node->SetParent(cameras->GetNode());
    return node->Add<Tweener>();
}

void Tweener::OnCreate() { SceneInstance<Tweener>::Set(this); }

void Tweener::MoveTo(Ref<Node> node, Vec3 targetPos, float time, OnFinish onFinish) {
    const auto move = [from = node->Position(), targetPos](Node& moved, float share) {
        moved.SetPosition(Lerp(from, targetPos, share));
    };
    tweens.push_back({node, time, move, std::move(onFinish)});
}

void Tweener::RotateTo(Ref<Node> node, Quat targetRot, float time, OnFinish onFinish) {
    const auto turn = [from = node->Rotation(), targetRot](Node& turned, float share) {
        turned.SetRotation(Slerp(from, targetRot, share));
    };
    tweens.push_back({node, time, turn, std::move(onFinish)});
}

void Tweener::OnStep() {
    // The list is taken over for the pass, as a callback may start the next tween.
    for (Tween& tween : std::exchange(tweens, {})) {
        if (!tween.Target) continue;
        tween.Elapsed += Time::Step;
        const bool finished = tween.Elapsed >= tween.Duration;
        // The last share is exactly 1, so the node lands on its target: 0.05 seconds in steps of
        // 0.02 gives 0.4, 0.8, 1. A zero duration finishes here without dividing.
        tween.Apply(*tween.Target, finished ? 1 : tween.Elapsed / tween.Duration);
        if (!finished) {
            tweens.push_back(std::move(tween));
        } else if (tween.Callback) {
            Guarded("Tween callback", tween.Callback);
        }
    }
}

}  // namespace game
