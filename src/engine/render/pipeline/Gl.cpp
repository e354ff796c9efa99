/*
 * Wraps the graphics calls that the renderer shares: building shader programs, creating, copying
 * and reading render targets, and setting sampling and vertex attributes. The helpers work on
 * whatever is bound at the time, so callers must bind the texture, buffer or vertex array first.
 */
#include "engine/render/pipeline/Gl.h"

#include "engine/base/Log.h"

namespace engine::render {
namespace {

// The version directive must come before all other code, so shader sources are written without
// one.
constexpr const char* ShaderHeader = "#version 300 es\nprecision highp float;\n";
constexpr int SampleCount = 4;

/// Gives the compiler's remarks.
std::string AttachShader(GLuint program, GLenum stage, const std::string& source) {
    // A failed compilation is not reported here: it makes the linking fail, and the remarks then
    // go into that error.
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {ShaderHeader, source.c_str()};
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    char remarks[1024] = "";
    glGetShaderInfoLog(shader, sizeof remarks, nullptr, remarks);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and goes away with its program.
    glDeleteShader(shader);
    return remarks;
}

// Attaches to the framebuffer bound at the time. With 0 samples the storage is an ordinary one.
void AttachRenderbuffer(GLenum attachment, GLuint buffer, GLenum format, Pixels2 size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace

Program::Program(const std::string& vertexSource, const std::string& fragmentSource) : id(glCreateProgram()) {
    const std::string remarks =
        AttachShader(id, GL_VERTEX_SHADER, vertexSource) + AttachShader(id, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked) return;
    char linkRemarks[1024] = "";
    glGetProgramInfoLog(id, sizeof linkRemarks, nullptr, linkRemarks);
    // The destructor does not run when a constructor throws, so the program is deleted by hand.
    glDeleteProgram(id);
    throw Error(fmt::format("A shader does not compile: {}{}", remarks, linkRemarks));
}

RenderTarget::RenderTarget(Pixels2 size, Kind type) : Size(size), Type(type) {
    // The window has its own framebuffer, so such a target records just its size and kind.
    if (type == Kind::Window) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Renderbuffers cannot be sampled as textures, so a multisampled picture has to go through
    // CopyTo before a shader can read it.
    if (type == Kind::Multisampled) {
        AttachRenderbuffer(GL_COLOR_ATTACHMENT0, samples, GL_RGBA8, size, SampleCount);
    } else {
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    }
    if (type != Kind::ColorOnly) {
        // Colour and depth must have the same number of samples, or the framebuffer is incomplete.
        AttachRenderbuffer(GL_DEPTH_ATTACHMENT, depth, GL_DEPTH_COMPONENT32F, size,
                           type == Kind::Multisampled ? SampleCount : 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw Error(fmt::format("The graphics card cannot draw a picture of {} x {}", size.x, size.y));
    }
    // Bind also turns off the scissor test, which would otherwise confine the clearing to a part
    // of the picture.
    Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Sets the viewport to the whole target, so a smaller area must be set after binding.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, Size.x, Size.y);
    glDisable(GL_SCISSOR_TEST);
}

void RenderTarget::CopyTo(const RenderTarget* target) const {
    // Binds this target for both reading and drawing; the next line replaces the drawing side
    // alone. The scissor test, now off, would cut the copy too. Null stands for framebuffer 0.
    Bind();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    // Source and destination use this target's size, as resolving samples allows no scaling.
    glBlitFramebuffer(0, 0, Size.x, Size.y, 0, 0, Size.x, Size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Texture RenderTarget::Read() const {
    Texture read{"Frame", Size.x, Size.y, std::vector<std::uint32_t>(std::size_t(Size.x) * Size.y)};
    Bind();
    glReadPixels(0, 0, Size.x, Size.y, GL_RGBA, GL_UNSIGNED_BYTE, read.Pixels.data());
    const auto row = [&](int y) { return read.Pixels.begin() + std::ptrdiff_t(y) * Size.x; };
    // OpenGL gives the bottom row first, so rows are swapped end for end. Of 5 rows, 0 changes
    // with 4 and 1 with 3, while 2 stays.
    for (int y = 0; y < Size.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(Size.y - 1 - y));
    return read;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SetSampling(GLint minifying, GLint magnifying, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnifying);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER and is stored in the bound vertex
// array. Unsigned bytes are normalised, so 255 arrives as 1.
void SetAttribute(GLuint location, int size, GLenum type, std::size_t stride, std::size_t offset, bool perInstance) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
    // A divisor of 1 moves on once per instance, 0 once per vertex.
    glVertexAttribDivisor(location, perInstance);
}

}  // namespace engine::render
