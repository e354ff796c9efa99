#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "game/camera/effects/CameraEffects.h"

namespace game {

/// Holds the camera effects on its node and runs those that play.
class EffectManager : public engine::Component {
public:
    /// Empty when the scene has none.
    static engine::Ref<EffectManager> Instance();

    /// The one effect of that class, added when there is none yet.
    template <class Effect>
    engine::Ref<Effect> Create() {
        const engine::Ref<Effect> effect = GetNode()->GetOrAdd<Effect>();
        effect->Init();
        return effect;
    }
    engine::Ref<CameraEffect> Create(CameraEffect::Type type);

    void Register(engine::Ref<CameraEffect> effect);
    void Delete(engine::Ref<CameraEffect> effect);
    void StopAll();
    /// Called by the director, last of all.
    void PostUpdate();

    int CallOrder() const override { return -110; }
    void OnCreate() override;

private:
    std::vector<engine::Ref<CameraEffect>> effects;
};

}  // namespace game
