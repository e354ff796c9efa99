#include "engine/render/pipeline/Gpu.h"

#include <GLES2/gl2ext.h>
#include <SDL_video.h>

#include "engine/base/Log.h"

namespace engine::render {
namespace {

/// Without exact depth, the largest ratio of the far plane to the near one that keeps paint apart from the road.
constexpr float SafeDepthRatio = 2500;
/// Of the window's depth: fewer bits than a float's whole range would let far paint show through the road.
constexpr int LeastWindowDepthBits = 32;

}  // namespace

void Gpu::RequireContext() {
    GLint version = 0;
    if (SDL_GL_GetCurrentContext()) glGetIntegerv(GL_MAJOR_VERSION, &version);
    if (version < 3) throw Error("OpenGL ES 3.0 is not available");
}

Gpu::Gpu() {
    exactDepth = SDL_GL_ExtensionSupported("GL_EXT_clip_control");
    if (exactDepth) {
        const auto clipControl = reinterpret_cast<PFNGLCLIPCONTROLEXTPROC>(SDL_GL_GetProcAddress("glClipControlEXT"));
        clipControl(GL_LOWER_LEFT_EXT, GL_ZERO_TO_ONE_EXT);
    }
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // A window without depth may refuse the question; that is no fault to report later.
    WindowHasDepth = glGetError() == GL_NO_ERROR && depthBits >= LeastWindowDepthBits;
    glDisable(GL_DITHER);
    glClearDepthf(0);
    glDepthFunc(GL_GEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& [sampler, wrap] :
         {std::pair<GLuint, GLint>(blockyRepeating, GL_REPEAT), {blockyClamped, GL_CLAMP_TO_EDGE}}) {
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    }
}

Mat4 Gpu::WorldToClip(View view) const {
    if (exactDepth) return view.WorldToClip();
    if (!view.Orthographic) view.Near = std::max(view.Near, view.Far / SafeDepthRatio);
    return Compose(axis::Back, {}, {1, 1, 2}) * view.WorldToClip();
}

void Gpu::SetView(const ViewUniforms& uniforms) {
    Upload(GL_UNIFORM_BUFFER, viewBlock, std::span(&uniforms, 1), GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, viewBlock);
}

void Gpu::DrawIndexed(std::size_t firstIndex, std::size_t indexCount, std::size_t instances) {
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)), GLsizei(instances));
    ++Stats.DrawCalls;
    Stats.Triangles += int(indexCount / 3 * instances);
}

void Gpu::DrawVertices(std::size_t count) {
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
    ++Stats.DrawCalls;
    Stats.Triangles += int(count / 3);
}

void Gpu::DrawCoveringTriangle() {
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(noAttributes);
    DrawVertices(3);
}

void Gpu::ChooseSampling(bool repeats) const {
    glBindSampler(0, !BlockyPictures ? 0 : repeats ? blockyRepeating : blockyClamped);
}

void ClearDepth() {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::render
