/*
 * Blinks the lights and map marks and plays the siren of a police vehicle while a DummyDriver sits
 * in it. Init only schedules the search for that driver; finding one starts the sound and sets the
 * flag that both OnStep and OnFrame test. The driver's exit event leads back to DeInit, which also
 * gives OnCreate its dark, silent starting state.
 */
#include "game/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;

namespace game {

namespace {

constexpr float DriverSeatingTime = 0.2f;
constexpr int ChangeMarkerWaitingFrame = 15;

void Show(Ref<Node> node, bool show) {
    if (node) node->SetActive(show);
}

}  // namespace

void PoliceSiren::OnCreate() {
    slowUpdateProc = SlowUpdateProc([this] { SwapLights(); }, ChangeLightTime);
    DeInit();
}

void PoliceSiren::Init() {
    if (SirenAudioSource && SirenSound) SirenAudioSource->Clip = SirenSound;
    CallAfter(DriverSeatingTime, [this] { InitDummyDriver(); });
}

void PoliceSiren::InitDummyDriver() {
    currentDummyDriver = GetNode()->GetInChildren<DummyDriver>();
    if (!currentDummyDriver) return;
    currentDummyDriver->DummyExitEvent.Subscribe(this, &PoliceSiren::DeInit);
    if (SirenAudioSource) SirenAudioSource->Play();
    working = true;
}

void PoliceSiren::DeInit() {
    // Drops a driver search still pending from Init, which would otherwise switch the siren on
    // after this reset.
    CancelAllCalls();
    working = false;
    if (currentDummyDriver) currentDummyDriver->DummyExitEvent.Unsubscribe(this);
    currentDummyDriver = nullptr;
    if (SirenAudioSource) {
        SirenAudioSource->Stop();
        SirenAudioSource->Clip = nullptr;
    }
    for (const auto& part : {BlueLight, RedLight, BlueMark, RedMark}) Show(part, false);
}

void PoliceSiren::OnStep() {
    if (working) slowUpdateProc.ProceedOnFixedUpdate();
}

void PoliceSiren::SwapLights() {
    activeRedLight = !activeRedLight;
    Show(RedLight, activeRedLight);
    Show(BlueLight, !activeRedLight);
}

void PoliceSiren::OnFrame() {
    // Counts frames, not seconds: at 60 frames per second the marks swap four times a second.
    if (!working || ++framesOfMark < ChangeMarkerWaitingFrame) return;
    framesOfMark = 0;
    activeRedMark = !activeRedMark;
    Show(RedMark, activeRedMark);
    Show(BlueMark, !activeRedMark);
}

}  // namespace game
