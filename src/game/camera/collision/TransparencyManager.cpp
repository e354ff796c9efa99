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

MaterialPtr MaterialOf(Ref<Node> object) {
    const Ref<MeshRenderer> renderer = object ? object->Get<MeshRenderer>() : nullptr;
    return renderer && !renderer->Materials.empty() ? renderer->Materials.front() : nullptr;
}

}  // namespace

Ref<TransparencyManager> TransparencyManager::Instance() {
    return CameraInstance::Service<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::OnCreate() { SceneInstance<TransparencyManager>::Set(this); }

float TransparencyManager::GetAlpha(Ref<Node> object) {
    const MaterialPtr material = MaterialOf(object);
    return material ? material->Tint.A : 1;
}

void TransparencyManager::SetAlpha(Ref<Node> object, float alpha) {
    if (const MaterialPtr material = MaterialOf(object)) material->Tint.A = alpha;
}

void TransparencyManager::UpdateObject(Ref<Node> object) {
    const MaterialPtr material = MaterialOf(object);
    if (!material) return;
    if (!objects.Contains(material)) objects.Add(material, {material->Tint.A});
    objects.At(material).fadeoutTimer = 0;
}

void TransparencyManager::OnFrame() {
    for (auto& [material, fade] : objects) {
        float& alpha = material->Tint.A;
        fade.fadeoutTimer += Time::Delta();
        if (fade.fadeoutTimer <= FadeoutTimerMax) {
            alpha = SmoothDamp(alpha, TransparencyMax, fadeVelocity, TransparencyFadeIn, Time::Delta());
            continue;
        }
        alpha = SmoothDamp(alpha, fade.originalAlpha, fadeVelocity, TransparencyFadeOut, Time::Delta());
        if (std::abs(alpha - fade.originalAlpha) > RestoredWithin) continue;
        alpha = fade.originalAlpha;
        objects.Remove(MaterialPtr(material));
        return;
    }
}

void TransparencyManager::OnDestroy() {
    for (const auto& [material, fade] : objects) material->Tint.A = fade.originalAlpha;
}

}  // namespace game
