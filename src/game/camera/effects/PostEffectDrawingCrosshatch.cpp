/*
 * Keeps a full-screen material on the camera and refreshes its clock, stroke width and resolution
 * in each frame. The width is shared by all instances, so the one started last sets it for the
 * others.
 */
#include "game/camera/effects/PostEffectDrawingCrosshatch.h"

#include "engine/base/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {
namespace {

constexpr float LongestTime = 100;  ///< Seconds; the shader's clock starts over to keep its precision.

struct SharedWidth {
    float Pixels = 0;
};

}  // namespace

float& PostEffectDrawingCrosshatch::ChangeWidth() { return ProcessState<SharedWidth>().Pixels; }

void PostEffectDrawingCrosshatch::OnFrame() {
    Width = ChangeWidth();
    if (!Graphics::HasScreenShader(ShaderName)) return;
    timeX += Time::Delta();
    if (timeX > LongestTime) timeX = 0;

    Camera& camera = *GetNode()->Get<Camera>();
    // Made once and then reused; disabling clears it, so the next enabled frame makes a new one.
    if (!camera.ScreenEffect) camera.ScreenEffect = Share(Material{.Name = ShaderName});
    camera.ScreenEffect->SetFloat("_TimeX", timeX);
    camera.ScreenEffect->SetFloat("_Distortion", Width);
    camera.ScreenEffect->Values["_ScreenResolution"] = Vec4(camera.PixelSize(), 0, 0);
}

void PostEffectDrawingCrosshatch::OnDisable() {
    // The camera may be missing here, whereas OnFrame relies on it once the shader is there.
    if (const Ref<Camera> camera = GetNode()->Get<Camera>()) camera->ScreenEffect = nullptr;
}

}  // namespace game
