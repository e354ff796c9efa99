/*
 * Fades reported things by swapping their materials for private copies and moving the copies'
 * alpha. A first report through UpdateObject makes the entry and its copies, and later ones just
 * reset its timers. OnFrame ages the timers and smooths the alpha down while reports keep coming,
 * or back up once they stop. When the alpha is nearly restored, GiveBack returns the shared
 * materials and the entry goes.
 */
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
// Smoothing only creeps up on its goal, so a fade this close to the original alpha counts as
// finished.
constexpr float RestoredWithin = 0.004f;

/// Its models that have a material to fade, its own first.
std::vector<Ref<MeshRenderer>> ModelsOf(Ref<Node> object) {
    std::vector<Ref<MeshRenderer>> models;
    if (!object) return models;
    for (const Ref<MeshRenderer>& model : object->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (std::ranges::any_of(model->Materials, [](const MaterialPtr& material) { return bool(material); }))
            models.push_back(model);
    }
    return models;
}

// The model must have a material, as those from ModelsOf do; otherwise this would dereference the
// end iterator.
MaterialPtr FirstMaterial(const MeshRenderer& model) {
    return *std::ranges::find_if(model.Materials, [](const MaterialPtr& material) { return bool(material); });
}

}  // namespace

Ref<TransparencyManager> TransparencyManager::Instance() {
    return CameraInstance::Service<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::OnCreate() { SceneInstance<TransparencyManager>::Set(this); }

float TransparencyManager::GetAlpha(Ref<Node> object) {
    const auto models = ModelsOf(object);
    return models.empty() ? 1 : FirstMaterial(*models.front())->Tint.A;
}

// Writes to the materials in use, so whatever shares them changes too, unlike a fade, which works
// on copies.
void TransparencyManager::SetAlpha(Ref<Node> object, float alpha) {
    for (const Ref<MeshRenderer>& model : ModelsOf(object)) {
        for (const MaterialPtr& material : model->Materials) {
            if (material) material->Tint.A = alpha;
        }
    }
}

void TransparencyManager::UpdateObject(Ref<Node> object, float alpha) {
    UpdateObject(object);
    TransObject* fade = objects.Find(object);
    // The deeper report wins while it is fresh: after 0, a report of 0.3 is dropped for 0.1
    // seconds, then accepted. `deepTimer` starts at 1, so the first report always counts. There is
    // no entry for a thing without models.
    if (!fade || (alpha > fade->deepAlpha && fade->deepTimer <= FadeoutTimerMax)) return;
    fade->deepAlpha = alpha;
    fade->deepTimer = 0;
}

void TransparencyManager::UpdateObject(Ref<Node> object) {
    if (TransObject* fade = objects.Find(object)) {
        fade->fadeoutTimer = 0;
        return;
    }
    const auto models = ModelsOf(object);
    if (models.empty()) return;
    TransObject fade{.originalAlpha = GetAlpha(object)};
    fade.alpha = fade.originalAlpha;
    for (const Ref<MeshRenderer>& model : models) {
        Look look{model, model->Materials};
        // Empty slots stay empty but keep their place, so that indices in `Shared` still match the
        // model's slots.
        for (std::size_t i = 0; i < look.Shared.size(); ++i) {
            if (look.Shared[i]) model->SetMaterial(i, std::make_shared<Material>(*look.Shared[i]));
        }
        fade.looks.push_back(std::move(look));
    }
    objects.Add(object, std::move(fade));
}

void TransparencyManager::Apply(const TransObject& fade) {
    // An original alpha of 0 would divide by zero, so the parts then keep their own alpha.
    // Otherwise, at 0.4 from an original 0.8 the share is 0.5, and a part of alpha 0.6 draws at
    // 0.3. Starting from the shared material each time keeps the shares from compounding.
    const float share = fade.originalAlpha > 0 ? fade.alpha / fade.originalAlpha : 1;
    for (const auto& [model, shared] : fade.looks) {
        if (!model) continue;
        for (std::size_t i = 0; i < shared.size() && i < model->Materials.size(); ++i) {
            if (shared[i] && model->Materials[i]) model->Materials[i]->Tint.A = shared[i]->Tint.A * share;
        }
    }
}

void TransparencyManager::GiveBack(const TransObject& fade) {
    for (const auto& [model, shared] : fade.looks) {
        if (!model) continue;
        for (std::size_t i = 0; i < shared.size() && i < model->Materials.size(); ++i) {
            if (shared[i]) model->SetMaterial(i, shared[i]);
        }
    }
}

void TransparencyManager::OnFrame() {
    for (auto& [object, fade] : objects) {
        if (!object) {
            // The node is gone, so there is nothing to restore. Removing changes the map under the
            // loop, hence the return; entries further on wait for the next frame. The key is
            // copied because `object` belongs to the entry being removed.
            objects.Remove(Ref<Node>(object));
            return;
        }
        fade.fadeoutTimer += Time::Delta();
        fade.deepTimer += Time::Delta();
        if (fade.fadeoutTimer <= FadeoutTimerMax) {
            // A fresh deep report can only lower the goal: 0 fades out fully, while 0.8 still
            // gives the usual maximum.
            const float goal =
                fade.deepTimer <= FadeoutTimerMax ? std::min(fade.deepAlpha, TransparencyMax) : TransparencyMax;
            fade.alpha = SmoothDamp(fade.alpha, goal, fade.fadeVelocity, TransparencyFadeIn, Time::Delta());
            Apply(fade);
            continue;
        }
        fade.alpha = SmoothDamp(fade.alpha, fade.originalAlpha, fade.fadeVelocity, TransparencyFadeOut, Time::Delta());
        if (std::abs(fade.alpha - fade.originalAlpha) > RestoredWithin) {
            Apply(fade);
            continue;
        }
        GiveBack(fade);
        objects.Remove(Ref<Node>(object));
        return;
    }
}

void TransparencyManager::OnDestroy() {
    // The models may outlive this component, and would otherwise go on drawing with the copies.
    for (const auto& [object, fade] : objects) GiveBack(fade);
}

}  // namespace game
