#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace engine::render {

using Pixels2 = glm::ivec2;

/// Owns one object on the graphics card.
template <auto Generate, auto Delete>
class GlObject {
public:
    GlObject() { Generate(1, &id); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Delete(1, &id); }

    operator GLuint() const { return id; }

private:
    GLuint id = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlSampler = GlObject<glGenSamplers, glDeleteSamplers>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

/// A linked pair of shaders.
class Program {
public:
    /// The sources lack their version line. Throws with the compiler's complaint.
    Program(const std::string& vertexSource, const std::string& fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(id); }

    operator GLuint() const { return id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id;
};

/// Something to draw into. Its colours are premultiplied by alpha.
class RenderTarget {
public:
    /// `Window` is the window's own surface, with the depth that it came with.
    enum class Kind { ColorOnly, WithDepth, Multisampled, Window };

    const Pixels2 Size;
    const Kind Type;

    RenderTarget(Pixels2 size, Kind type);

    /// For drawing into all of it.
    void Bind() const;
    /// A multisampled surface, or the window's, has no picture: copy it to a plain one of the same size first.
    GLuint Picture() const { return picture; }
    /// To the window, when there is no target.
    void CopyTo(const RenderTarget* target) const;
    /// Rows from the top, of what was drawn the usual way up.
    Texture Read() const;

private:
    GLuint Framebuffer() const { return Type == Kind::Window ? 0 : GLuint(framebuffer); }

    GlFramebuffer framebuffer;
    GlTexture picture;
    GlRenderbuffer samples;
    GlRenderbuffer depth;
};

void Switch(GLenum capability, bool on);
/// Sets these on the bound texture.
void SetSampling(GLint minifying, GLint magnifying, GLint wrap);
/// Points an attribute of the bound vertex array into the bound buffer. Bytes are read as 0..1.
void SetAttribute(GLuint location, int size, GLenum type, std::size_t stride, std::size_t offset,
                  bool perInstance = false);

template <class T>
void Upload(GLenum target, GLuint buffer, std::span<const T> items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(items.size_bytes()), items.data(), usage);
}

}  // namespace engine::render
