#pragma once

#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/render/pipeline/StaticBatches.h"

namespace engine::render {

/// All that is live and takes part in drawing. Components join when enabled and leave when disabled.
class Stage {
public:
    struct Entry {
        Renderer* Source;
        MeshRenderer* AsMesh;  ///< Null for the other kinds.
    };

    std::vector<Camera*> Cameras;
    std::vector<Light*> Lights;
    StaticBatches Batches;

    static Stage& Get() { return ProcessState<Stage>(); }

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// Takes a renderer out of its batches, if it is in any, to be merged afresh.
    void Unmerge(Renderer& renderer);
    /// Moves static newcomers into batches. It is left until a frame is drawn, so that headless runs never pay for it.
    void MergeStatics();
    /// Those that are in no batch.
    const std::vector<Entry>& Loose() const { return loose; }

private:
    bool IsLoose(const Renderer& renderer) const;

    std::vector<Entry> loose;
};

}  // namespace engine::render
