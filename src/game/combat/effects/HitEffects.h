#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace engine::ui {
class Graphic;
}  // namespace engine::ui

namespace game {

/// Takes an effect from its pool, and has it returned after so many seconds.
engine::Ref<engine::Node> ShowPooledEffect(engine::Ref<engine::Node> prefab, engine::Vec3 position, float seconds);

/// Shared particles that jump to where something happened. Each `Instance` below is empty when the scene has none.
class BaseHitEffect : public engine::Component {
public:
    void OnCreate() override;
    /// One particle from each emitter at or below its node.
    virtual void Emit(engine::Vec3 pos);

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> emmiters;
};

/// Shared particles that also point somewhere.
class DirectedHitEffect : public BaseHitEffect {
public:
    using BaseHitEffect::Emit;
    void Emit(engine::Vec3 pos, engine::Vec3 direction);
};

/// Shows a pooled splash picked at random, or its own particles when it has no templates.
class BloodEffect : public BaseHitEffect {
public:
    std::vector<engine::Ref<engine::Node>> BloodSFXPrefabs;

    void Emit(engine::Vec3 pos) override;
};

/// An effect of which the scene has one.
template <class Self, class Base>
class SceneEffect : public Base {
public:
    static engine::Ref<Self> Instance() { return engine::SceneInstance<Self>::Get(); }

    void OnCreate() override {
        engine::SceneInstance<Self>::Set(static_cast<Self*>(this));
        Base::OnCreate();
    }
};

/// A muzzle flash; `WeaponManager` holds one for each kind of shot.
class GunSFX : public DirectedHitEffect {};
class TraceSFX : public SceneEffect<TraceSFX, DirectedHitEffect> {};
class WaterSpraySFX : public SceneEffect<WaterSpraySFX, BaseHitEffect> {};
class SparksSFX : public SceneEffect<SparksSFX, BaseHitEffect> {};
class SparksHitEffect : public SceneEffect<SparksHitEffect, BaseHitEffect> {};
class BloodSFX : public SceneEffect<BloodSFX, BloodEffect> {};
class BloodHitEffect : public SceneEffect<BloodHitEffect, BloodEffect> {};

/// The look and sound of every blast.
class ExplosionSFX : public SceneEffect<ExplosionSFX, BaseHitEffect> {
public:
    float PrefabDestructTime = 3;  ///< Seconds that a pooled visual stays.

    using BaseHitEffect::Emit;
    /// Without a template its own particles play, and without a clip the common explosion sound.
    void Emit(engine::Vec3 pos, engine::Ref<engine::Node> prefub, const engine::AudioClipPtr& customSound = {},
              float customVolume = 1);
};

/// Counts down how long a splash of blood stays on the screen. Given where the blow came from, it shows that way too:
/// its marks at the screen's edges light up as much as the attacker lies off to their side of the view.
class BloodScreenSplash : public SceneEffect<BloodScreenSplash, engine::Component> {
public:
    enum Side { Ahead, Behind, Left, Right };

    float FadeoutTimer = 1;  ///< Seconds.
    /// By `Side`; any may be empty.
    std::array<engine::Ref<engine::ui::Graphic>, 4> Marks;

    void Hit() { timeout = FadeoutTimer; }
    /// A hit from something at that world point.
    void HitFrom(engine::Vec3 source);
    float Timeout() const { return timeout; }
    /// How brightly the mark of that side shows now, 0..1.
    float Shows(Side side) const;

    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowMarks();

    float timeout = 0;
    std::optional<engine::Vec3> source;
};

}  // namespace game
