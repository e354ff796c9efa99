/*
 * Keeps a renderer either loose, at the index in its `placeOnStage`, or in static batches, where
 * that index goes stale.
 */
#include "engine/render/pipeline/Stage.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine::render {

void Stage::Add(Renderer& renderer) {
    renderer.placeOnStage = loose.size();
    loose.push_back({&renderer, dynamic_cast<MeshRenderer*>(&renderer)});
}

void Stage::Remove(Renderer& renderer) {
    if (!IsLoose(renderer)) return Batches.Remove(renderer);
    // The last entry fills the gap, which also works when the one leaving is itself the last.
    loose.back().Source->placeOnStage = renderer.placeOnStage;
    loose[renderer.placeOnStage] = loose.back();
    loose.pop_back();
}

void Stage::Unmerge(Renderer& renderer) {
    if (!Batches.Holds(renderer)) return;
    Batches.Remove(renderer);
    Add(renderer);
}

void Stage::MergeStatics() {
    // Backward, as `Remove` fills slot i with the last entry, which was already looked at.
    for (std::size_t i = loose.size(); i-- > 0;) {
        MeshRenderer* mesh = loose[i].AsMesh;
        if (!mesh || !mesh->Static || !mesh->Shape || !mesh->Shape->Skin.empty()) continue;
        Remove(*mesh);
        Batches.Add(*mesh);
    }
}

bool Stage::IsLoose(const Renderer& renderer) const {
    return renderer.placeOnStage < loose.size() && loose[renderer.placeOnStage].Source == &renderer;
}

}  // namespace engine::render
