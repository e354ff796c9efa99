#include "engine/render/pipeline/GpuAssets.h"

#include <bit>

#include "engine/base/Log.h"

namespace engine::render {
namespace {

std::uint32_t Premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    return channel(0) | channel(8) | channel(16) | alpha << 24;
}

/// Each pixel of the next smaller copy is the mean of four, rounded as the card rounds: each pair of a row first.
std::vector<std::uint32_t> Halved(const std::vector<std::uint32_t>& pixels, int side) {
    const int half = side / 2;
    std::vector<std::uint32_t> smaller(std::size_t(half) * half);
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            const std::size_t corner = std::size_t(2 * y) * side + 2 * x;
            std::uint32_t mean = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto at = [&](std::size_t index) { return pixels[index] >> shift & 255; };
                const std::uint32_t upper = (at(corner) + at(corner + 1) + 1) / 2;
                const std::uint32_t lower = (at(corner + side) + at(corner + side + 1) + 1) / 2;
                mean |= (upper + lower + 1) / 2 << shift;
            }
            smaller[std::size_t(y) * half + x] = mean;
        }
    }
    return smaller;
}

void SendSmallerCopies(std::vector<std::uint32_t> pixels, int side) {
    for (int level = 1; side > 1; ++level) {
        pixels = Halved(pixels, side);
        side /= 2;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

void Send(Texture picture, GLuint target) {
    if (picture.Pixels.size() != std::size_t(picture.Width) * picture.Height) {
        throw Error(fmt::format("The pixels of '{}' do not match its size", picture.Name));
    }
    std::ranges::transform(picture.Pixels, picture.Pixels.begin(), Premultiplied);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width, picture.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.Pixels.data());
    const bool copiesItself =
        picture.CopiesSmallerItself && picture.Width == picture.Height && std::has_single_bit(unsigned(picture.Width));
    if (picture.Smooth && copiesItself) SendSmallerCopies(std::move(picture.Pixels), picture.Width);
    if (picture.Smooth && !copiesItself) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(picture.Smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST, picture.Smooth ? GL_LINEAR : GL_NEAREST,
                picture.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

/// The asset's entry, and whether it is new. One left by a dead asset at the same address does not count.
template <class Copies, class Asset>
std::pair<typename Copies::mapped_type&, bool> EntryOf(Copies& copies, const std::shared_ptr<const Asset>& asset) {
    if (const auto found = copies.find(asset.get()); found != copies.end()) {
        if (!found->second.Asset.expired()) return {found->second, false};
        copies.erase(found);
    }
    auto& copy = copies[asset.get()];
    copy.Asset = asset;
    return {copy, true};
}

}  // namespace

void GpuMesh::SetVertices(std::span<const Vertex> vertices, GLenum usage) {
    glBindVertexArray(Array);
    Upload(GL_ARRAY_BUFFER, vertexBuffer, vertices, usage);
    SetAttribute(attribute::Position, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    SetAttribute(attribute::Normal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    SetAttribute(attribute::Uv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    SetAttribute(attribute::Tint, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Tint));
}

void GpuMesh::SetIndices(std::span<const std::uint32_t> indices, GLenum usage) {
    glBindVertexArray(Array);
    Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices, usage);
}

void GpuMesh::SetSkin(std::span<const SkinWeight> skin) {
    glBindVertexArray(Array);
    Upload(GL_ARRAY_BUFFER, skinBuffer, skin, GL_STATIC_DRAW);
    SetAttribute(attribute::Bones, 2, GL_UNSIGNED_BYTE, sizeof(SkinWeight), offsetof(SkinWeight, Bones));
    SetAttribute(attribute::SecondShare, 1, GL_FLOAT, sizeof(SkinWeight), offsetof(SkinWeight, SecondShare));
}

const GpuMesh& GpuAssets::Of(const MeshPtr& mesh) {
    const auto [copy, isNew] = EntryOf(meshes, mesh);
    if (isNew) {
        copy.Buffers.SetVertices(mesh->Vertices);
        copy.Buffers.SetIndices(mesh->Indices);
        if (!mesh->Skin.empty()) copy.Buffers.SetSkin(mesh->Skin);
    }
    return copy.Buffers;
}

GLuint GpuAssets::Of(const TexturePtr& texture) {
    if (texture->Pixels.empty() && !texture->Paint) return TargetOf(texture).Picture();
    TextureCopy& copy = EntryOf(textures, texture).first;
    if (std::exchange(copy.Stale, false)) {
        // One faulty picture is reported once and shows black; the rest of the frame is still drawn.
        Guarded(texture->Name, [&] {
            Texture picture = texture->Pixels.empty() ? texture->Paint() : *texture;
            copy.Repeats = picture.Repeats;
            Send(std::move(picture), copy.Picture);
        });
    }
    return copy.Picture;
}

const RenderTarget& GpuAssets::TargetOf(const TexturePtr& texture) {
    TextureCopy& copy = EntryOf(textures, texture).first;
    if (!copy.Target) copy.Target.emplace(Pixels2(texture->Width, texture->Height), RenderTarget::Kind::WithDepth);
    return *copy.Target;
}

bool GpuAssets::Repeats(const TexturePtr& texture) const {
    const auto found = textures.find(texture.get());
    return found != textures.end() && found->second.Repeats;
}

void GpuAssets::Refresh(const TexturePtr& texture) {
    if (const auto found = textures.find(texture.get()); found != textures.end()) found->second.Stale = true;
}

void GpuAssets::DropUnused() {
    const auto isOrphan = [](const auto& entry) { return entry.second.Asset.expired(); };
    std::erase_if(meshes, isOrphan);
    std::erase_if(textures, isOrphan);
}

}  // namespace engine::render
