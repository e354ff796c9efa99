#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/GpuAssets.h"
#include "engine/render/pipeline/Shaders.h"

namespace engine::render {

/// The graphics context, with what all passes share on it. Each pass sets the state that it relies on.
class Gpu {
public:
    GpuAssets Assets;
    Shaders Programs;
    GlBuffer Instances;
    GpuMesh Quads;
    DrawStats Stats;
    /// Pictures in the world are read from their nearest texel, without blending four: half the cost of a lookup on a
    /// software driver, and a little blockier up close.
    bool BlockyPictures = false;
    /// Whether the window's surface has depth as exact as a target of our own, so that a frame can be drawn straight
    /// into it. That spares a software driver copying each frame across to the window.
    bool WindowHasDepth = false;

    /// Throws without a current OpenGL ES 3 context.
    static void RequireContext();

    Gpu();

    /// The view's matrix for this context's kind of depth.
    Mat4 WorldToClip(View view) const;
    void SetView(const ViewUniforms& uniforms);
    /// From the bound vertex array.
    void DrawIndexed(std::size_t firstIndex, std::size_t indexCount, std::size_t instances = 1);
    void DrawVertices(std::size_t count);
    void DrawCoveringTriangle();
    /// For the picture just bound to unit 0, and undone at the end of each queue.
    void ChooseSampling(bool repeats) const;

private:
    GlBuffer viewBlock;
    GlVertexArray noAttributes;
    GlSampler blockyRepeating;
    GlSampler blockyClamped;
    /// Clip depth runs from 0 to 1, which keeps all the precision of a float. The usual -1 to 1 loses most of it.
    bool exactDepth = false;
};

void ClearDepth();

}  // namespace engine::render
