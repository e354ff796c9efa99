#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Pointer.h"
#include "game/player/HitEntity.h"
#include "game/player/locomotion/LocomotionInput.h"

namespace game {

/// A target that takes no damage, and logs what it was dealt in each window of time from its first hit on.
class DPSMeter : public HitEntity {
public:
    float time = 10;  ///< Seconds.

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnStep() override;

private:
    float total = 0;
    float elapsed = 0;
    bool timing = false;
};

/// Reloads the scene when it is pressed.
class LevelReset : public engine::Component, public engine::ui::PointerHandler {
public:
    void OnClick(const engine::ui::Pointer&) override;
};

class ClearPrefsButton : public engine::Component {
public:
    /// Deletes the whole profile.
    void Click();
};

/// Puts a pooled copy of a template near the hero whenever a named button goes down.
class testrespawn : public engine::Component {
public:
    std::string Axis;
    engine::Ref<engine::Node> obj;

    void OnFrame() override;
};

/// Drives the hero by one fixed input for a while.
class TestAction : public engine::Component {
public:
    LocomotionInput Input;
    float Duration = 2;  ///< Seconds.

    void Begin();
    bool InActionState() const { return inActionState; }

    void OnStep() override;

private:
    bool inActionState = false;
    float timer = 0;
};

/// Keeps the message feed busy, and spins two nodes.
class TestUI : public engine::Component {
public:
    bool work = false;
    engine::Ref<engine::Node> FastSpinner;  ///< Either may be empty.
    engine::Ref<engine::Node> SlowSpinner;

    void OnStart() override;
    void OnFrame() override;
};

/// In a development build, outlines the box or mesh collider on its node.
class ColliderValueGizmo : public engine::Component {
public:
    engine::Color Color = engine::colors::White;

    void OnFrame() override;
};

}  // namespace game
