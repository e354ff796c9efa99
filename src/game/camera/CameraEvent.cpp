/*
 * Applies one camera change when a marked collider enters and, if asked, takes it back on exit or
 * after a timeout. Enter saves what Restore will need; `cameraTrigger` stays set in between and
 * keeps further triggers out. Parameter changes pass through Change, which writes them at once or
 * queues a tween for OnFrame to advance. The configuration is looked up afresh each time, so a
 * restore acts on the mode active by then.
 */
#include "game/camera/CameraEvent.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/utils/CameraMath.h"

using namespace engine;

namespace game {
namespace {

using Kind = Config::ConfigValue;

Ref<CameraMode> ActiveMode() { return CameraManager::Instance()->GetCurrentCameraMode(); }
Ref<Config> ActiveConfig() { return ActiveMode() ? ActiveMode()->Configuration() : nullptr; }

}  // namespace

void CameraEvent::OnTriggerEnter(Ref<Collider> other) {
    if (other->GetNode()->Get<CameraTrigger>()) {
        if (cameraTrigger) return;
        cameraTrigger = other;
        Enter();
    }
    if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
}

void CameraEvent::Enter() {
    const Ref<Config> config = StringParam0.empty() ? nullptr : ActiveConfig();
    if (config) oldMode = config->GetCurrentMode();
    switch (Type) {
        case EventType::Effect: return EffectManager::Instance()->Create(CameraEffect)->Play();
        case EventType::ConfigParam:
            if (!config) return;
            // Read before Change, because Restore writes this value back under the same sub-mode.
            oldValue = Read(*config, oldMode);
            return Change(*config, NewValue());
        // Without a configuration, or when the call returns false, Restore leaves the sub-mode as
        // it is.
        case EventType::ConfigMode: paramChanged = config && config->SetCameraMode(StringParam0); return;
        case EventType::LookAt: {
            // At least one end must be asked for, and each end asked for needs its node: From
            // alone with its object is enough, From and To with one object are not.
            const bool complete =
                (LookAtFrom || LookAtTo) && (!LookAtFrom || LookAtFromObject) && (!LookAtTo || LookAtToObject);
            if (complete && ActiveMode()) oldModeType = ActiveMode()->GetType();
            return;
        }
        case EventType::CustomMessage:
            if (CustomObject && !StringParam0.empty()) CustomObject->SendMessage(StringParam0);
    }
}

void CameraEvent::Exit(bool onTimeout, Ref<Collider> collider) {
    // On exit, only the collider that set the event off can restore. With both options on,
    // whichever comes first restores and empties `cameraTrigger`, so the other does nothing. With
    // only the timeout on, leaving the volume changes nothing and the event stays held until time
    // runs out.
    const bool restores = onTimeout ? RestoreOnTimeout : RestoreOnExit && collider == cameraTrigger;
    if (restores || (!RestoreOnExit && !RestoreOnTimeout)) cameraTrigger = nullptr;
    if (restores) Restore();
}

void CameraEvent::Restore() {
    const Ref<Config> config = ActiveConfig();
    switch (Type) {
        case EventType::Effect: return;
        case EventType::ConfigParam:
            // Goes through Change again, so a smoothed parameter also eases back.
            if (config && oldValue) Change(*config, *oldValue);
            return;
        case EventType::ConfigMode:
            if (config && paramChanged) config->SetCameraMode(oldMode);
            return;
        case EventType::LookAt:
            if (oldModeType && RestoreConfiguration && !RestoreConfigurationName.empty()) {
                CameraManager::Instance()->SetDefaultConfiguration(*oldModeType, RestoreConfigurationName);
            }
            return;
        case EventType::CustomMessage:
            if (CustomObject && !StringParam1.empty()) CustomObject->SendMessage(StringParam1);
    }
}

CameraEvent::Value CameraEvent::NewValue() const {
    switch (ConfigParamValueType) {
        case Kind::Bool: return {Vec3(ConfigParamBool)};
        case Kind::Range: return {Vec3(ConfigParamFloat)};
        case Kind::Vector2: return {Vec3(ConfigParamVector2, 0)};
        case Kind::Vector3: return {ConfigParamVector3};
        default: return {.Text = StringParam1};
    }
}

CameraEvent::Value CameraEvent::Read(const Config& config, const std::string& mode) const {
    switch (ConfigParamValueType) {
        case Kind::Bool: return {Vec3(config.GetBool(mode, StringParam0))};
        case Kind::Range: return {Vec3(config.GetFloat(mode, StringParam0))};
        case Kind::Vector2: return {Vec3(config.GetVector2(mode, StringParam0), 0)};
        case Kind::Vector3: return {config.GetVector3(mode, StringParam0)};
        case Kind::String: return {.Text = config.GetString(mode, StringParam0)};
        default: return {.Text = config.GetSelection(mode, StringParam0)};
    }
}

void CameraEvent::Write(Config& config, const std::string& mode, const Value& value) const {
    switch (ConfigParamValueType) {
        case Kind::Bool: return config.SetBool(mode, StringParam0, value.Numbers.x != 0);
        case Kind::Range: return config.SetFloat(mode, StringParam0, value.Numbers.x);
        case Kind::Vector2: return config.SetVector2(mode, StringParam0, value.Numbers);
        case Kind::Vector3: return config.SetVector3(mode, StringParam0, value.Numbers);
        case Kind::String: return config.SetString(mode, StringParam0, value.Text);
        case Kind::Selection: return config.SetSelection(mode, StringParam0, value.Text);
    }
}

void CameraEvent::Change(Config& config, const Value& value) {
    const bool eases =
        SmoothFloatParams && Contains(std::array{Kind::Range, Kind::Vector2, Kind::Vector3}, ConfigParamValueType);
    if (!eases) return Write(config, oldMode, value);
    // Starts from the value read now, so a change made halfway through another ease does not jump.
    tweens.push_back({oldMode, Read(config, oldMode).Numbers, value.Numbers, SmoothTimeout});
}

void CameraEvent::OnFrame() {
    for (auto tween = tweens.begin(); tween != tweens.end(); ++tween) {
        tween->Timeout -= Time::Delta();
        // With 2 seconds in all and 0.5 left, t is 0.75. A zero time gives 1 at once instead of
        // dividing by zero.
        const float t = SmoothTimeout > 0 ? 1 - Clamp01(tween->Timeout / SmoothTimeout) : 1;
        if (const Ref<Config> config = ActiveConfig())
            Write(*config, tween->Mode, {Interpolation::LerpS(tween->From, tween->To, t)});
        if (tween->Timeout >= 0) continue;
        // Erasing invalidates the iterator, so the loop stops here; tweens behind it go on in the
        // next frame.
        tweens.erase(tween);
        break;
    }
    // The countdown runs only while a trigger is held, since the conditions before it cut the
    // subtraction off.
    if (cameraTrigger && RestoreOnTimeout && (restorationTimeout -= Time::Delta()) < 0) Exit(true, cameraTrigger);
}

}  // namespace game
