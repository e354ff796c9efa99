#include "game/camera/collision/TransparencyManager.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraInstance.h"

using namespace engine;

namespace game {
namespace {

/// Seconds without a report after which a thing fades back; it bridges the frames between physics steps.
constexpr float FadeoutTimerMax = 0.1f;
constexpr float RestoredWithin = 0.004f;

Ref<MeshRenderer> RendererOf(Ref<Node> object) {
    const Ref<MeshRenderer> renderer = object ? object->Get<MeshRenderer>() : nullptr;
    return renderer && !renderer->Materials.empty() && renderer->Materials.front() ? renderer : nullptr;
}

}  // namespace

Ref<TransparencyManager> TransparencyManager::Instance() {
    return CameraInstance::Service<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::OnCreate() { SceneInstance<TransparencyManager>::Set(this); }

float TransparencyManager::GetAlpha(Ref<Node> object) {
    const Ref<MeshRenderer> renderer = RendererOf(object);
    return renderer ? renderer->Materials.front()->Tint.A : 1;
}

void TransparencyManager::SetAlpha(Ref<Node> object, float alpha) {
    if (const Ref<MeshRenderer> renderer = RendererOf(object)) renderer->Materials.front()->Tint.A = alpha;
}

void TransparencyManager::UpdateObject(Ref<Node> object) {
    const Ref<MeshRenderer> renderer = RendererOf(object);
    if (!renderer) return;
    if (!objects.Contains(renderer)) {
        const MaterialPtr shared = renderer->Materials.front();
        renderer->SetMaterial(0, std::make_shared<Material>(*shared));
        objects.Add(renderer, {.originalAlpha = shared->Tint.A, .shared = shared});
    }
    objects.At(renderer).fadeoutTimer = 0;
}

void TransparencyManager::GiveBack(Ref<MeshRenderer> renderer, const TransObject& fade) {
    if (renderer) renderer->SetMaterial(0, fade.shared);
}

void TransparencyManager::OnFrame() {
    for (auto& [renderer, fade] : objects) {
        if (!renderer) {
            objects.Remove(Ref<MeshRenderer>(renderer));
            return;
        }
        float& alpha = renderer->Materials.front()->Tint.A;
        fade.fadeoutTimer += Time::Delta();
        if (fade.fadeoutTimer <= FadeoutTimerMax) {
            alpha = SmoothDamp(alpha, TransparencyMax, fadeVelocity, TransparencyFadeIn, Time::Delta());
            continue;
        }
        alpha = SmoothDamp(alpha, fade.originalAlpha, fadeVelocity, TransparencyFadeOut, Time::Delta());
        if (std::abs(alpha - fade.originalAlpha) > RestoredWithin) continue;
        GiveBack(renderer, fade);
        objects.Remove(Ref<MeshRenderer>(renderer));
        return;
    }
}

void TransparencyManager::OnDestroy() {
    for (const auto& [renderer, fade] : objects) GiveBack(renderer, fade);
}

}  // namespace game
