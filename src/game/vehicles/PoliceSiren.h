#pragma once

#include "engine/scene/Component.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class DummyDriver;

/// The lights, map marks and siren of a police vehicle. They run for as long as its officer is at the wheel.
class PoliceSiren : public engine::Component, public IInitable {
public:
    engine::Ref<engine::Node> BlueLight;
    engine::Ref<engine::Node> RedLight;
    engine::Ref<engine::Node> BlueMark;
    engine::Ref<engine::Node> RedMark;
    float ChangeLightTime = 0.5f;  ///< Seconds.
    engine::Ref<engine::AudioSource> SirenAudioSource;
    engine::AudioClipPtr SirenSound;

    void Init() override;
    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;
    void OnFrame() override;

private:
    void InitDummyDriver();
    void SwapLights();

    SlowUpdateProc slowUpdateProc;
    engine::Ref<DummyDriver> currentDummyDriver;
    int framesOfMark = 0;
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
};

}  // namespace game
