#pragma once

#include <optional>

#include "game/camera/CameraModeType.h"
#include "game/camera/config/Config.h"
#include "game/camera/effects/CameraEffects.h"

namespace game {

/// Marks the collider that sets camera events off.
class CameraTrigger : public engine::Component {};

/// A trigger volume that changes the camera while a marked collider is inside, and can undo that afterwards.
/// It acts on whichever mode is active at the time.
class CameraEvent : public engine::Component {
public:
    enum class EventType { Effect, ConfigParam, ConfigMode, LookAt, CustomMessage };

    EventType Type = EventType::Effect;
    std::string StringParam0;  ///< The parameter, the sub-mode, or the message sent on entry.
    std::string StringParam1;  ///< The new text or option, or the message sent on restoring.
    Config::ConfigValue ConfigParamValueType = Config::ConfigValue::Bool;
    bool ConfigParamBool = false;
    float ConfigParamFloat = 0;
    engine::Vec2 ConfigParamVector2{};
    engine::Vec3 ConfigParamVector3{};
    game::CameraEffect::Type CameraEffect = game::CameraEffect::Type::Explosion;
    engine::Ref<engine::Node> CustomObject;
    bool RestoreOnExit = false;
    bool SmoothFloatParams = false;  ///< Numbers and vectors ease to their new values.
    float SmoothTimeout = 0;         ///< Seconds.
    bool LookAtFrom = false;
    bool LookAtTo = false;
    engine::Ref<engine::Node> LookAtFromObject;
    engine::Ref<engine::Node> LookAtToObject;
    bool RestoreOnTimeout = false;
    float RestoreTimeout = 0;  ///< Seconds.
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override { Exit(false, other); }
    void OnFrame() override;

private:
    /// A parameter's value of any kind: a number or a vector fills the vector from the front.
    struct Value {
        engine::Vec3 Numbers{};
        std::string Text{};
    };

    struct Tween {
        std::string Mode;
        engine::Vec3 From;
        engine::Vec3 To;
        float Timeout;  ///< Seconds left.
    };

    void Enter();
    void Exit(bool onTimeout, engine::Ref<engine::Collider> collider);
    void Restore();
    Value NewValue() const;
    Value Read(const Config& config, const std::string& mode) const;
    void Write(Config& config, const std::string& mode, const Value& value) const;
    void Change(Config& config, const Value& value);

    std::vector<Tween> tweens;
    engine::Ref<engine::Collider> cameraTrigger;  ///< Empty while it is armed.
    std::string oldMode;
    std::optional<Value> oldValue;
    std::optional<CameraModeType> oldModeType;
    float restorationTimeout = 0;
    bool paramChanged = false;
};

}  // namespace game
