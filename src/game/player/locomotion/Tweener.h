#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// Moves or turns nodes evenly over a number of physics steps.
class Tweener : public engine::Component {
public:
    using OnFinish = std::function<void()>;

    /// Made on first use.
    static engine::Ref<Tweener> Instance();

    /// A tween whose node is destroyed ends without its callback.
    void MoveTo(engine::Ref<engine::Node> node, engine::Vec3 targetPos, float time, OnFinish onFinish = {});
    void RotateTo(engine::Ref<engine::Node> node, engine::Quat targetRot, float time, OnFinish onFinish = {});

    void OnCreate() override;
    void OnStep() override;

private:
    struct Tween {
        engine::Ref<engine::Node> Target;
        float Duration = 0;
        std::function<void(engine::Node&, float share)> Apply;
        OnFinish Callback;
        float Elapsed = 0;
    };

    std::vector<Tween> tweens;
};

}  // namespace game
