/*
 * Copies meshes and textures to the card when they are first asked for and afterwards hands out
 * the same copy, found by the asset's address, while a weak pointer tells whether the asset still
 * lives. Pictures are premultiplied on the processor. Square ones that make their own smaller
 * copies have those computed here too, and kept, so that a changed rectangle can be mended without
 * remaking the whole chain. The Refresh methods merely mark what is stale: the sending waits until
 * the texture is next asked for, and a stale whole outranks stale rectangles. Sending and dropping
 * need the graphics context to be current.
 */
#include "engine/render/pipeline/GpuAssets.h"

#include <bit>

#include "engine/base/Log.h"

namespace engine::render {
namespace {

// Alpha sits in the top byte and stays as it is. Adding 127 before dividing by 255 rounds to the
// nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
std::uint32_t Premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    return channel(0) | channel(8) | channel(16) | alpha << 24;
}

/// The mean of a square of four, rounded as the card rounds: each pair of a row first.
std::uint32_t MeanOfFour(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                         std::uint32_t bottomRight) {
    std::uint32_t mean = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto at = [&](std::uint32_t pixel) { return pixel >> shift & 255; };
        // Halves round up at every step, so a single 1 among zeroes survives: the upper pair gives
        // (0 + 1 + 1) / 2 = 1, the lower (0 + 0 + 1) / 2 = 0, and together (1 + 0 + 1) / 2 = 1.
        // One division of the sum by four would give another result.
        const std::uint32_t upper = (at(topLeft) + at(topRight) + 1) / 2;
        const std::uint32_t lower = (at(bottomLeft) + at(bottomRight) + 1) / 2;
        mean |= (upper + lower + 1) / 2 << shift;
    }
    return mean;
}

/// Each pixel of the next smaller copy is the mean of four.
std::vector<std::uint32_t> Halved(const std::vector<std::uint32_t>& pixels, int side) {
    // The side must be even, or the last row and column would be left out; CopiesItself sees to
    // that by asking for a power of two.
    const int half = side / 2;
    std::vector<std::uint32_t> smaller(std::size_t(half) * half);
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            const std::size_t corner = std::size_t(2 * y) * side + 2 * x;
            smaller[std::size_t(y) * half + x] =
                MeanOfFour(pixels[corner], pixels[corner + 1], pixels[corner + side], pixels[corner + side + 1]);
        }
    }
    return smaller;
}

// A square with a power of two for its side halves evenly down to a single pixel, which Halved and
// MendSmallerCopies both rely on.
bool CopiesItself(const Texture& picture) {
    return picture.Smooth && picture.CopiesSmallerItself && picture.Width == picture.Height &&
           std::has_single_bit(unsigned(picture.Width));
}

// Acts on the bound texture. The smooth filter reads smaller copies, so such a texture needs its
// whole chain of levels; the plain one gets by with level 0 alone.
void SetSamplingOf(const Texture& picture) {
    SetSampling(picture.Smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST, picture.Smooth ? GL_LINEAR : GL_NEAREST,
                picture.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

/// The pixels of one rectangle of a level, row by row.
void SendBlock(int level, Pixels2 corner, Pixels2 size, const std::uint32_t* pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

/// Each smaller copy's pixels that a rectangle of the picture makes up, made again from the next larger copy and sent.
void MendSmallerCopies(const Texture& texture, std::vector<std::vector<std::uint32_t>>& smaller, Pixels2 low,
                       Pixels2 high) {
    std::vector<std::uint32_t> block;
    // Goes from large to small, because each level is averaged from the one mended just before it.
    // Entry 0 of the smaller copies is level 1 on the card, and a row of the larger level is twice
    // this side.
    for (std::size_t level = 0, side = std::size_t(texture.Width) / 2; level < smaller.size(); ++level, side /= 2) {
        const auto larger = [&](int x, int y) {
            const std::size_t at = std::size_t(y) * side * 2 + x;
            // The texture's own pixels are still straight, while the kept copies are already
            // premultiplied.
            return level == 0 ? Premultiplied(texture.Pixels[at]) : smaller[level - 1][at];
        };
        // Rounds outward, so that a pixel only partly covered is mended too: columns 3 up to 6
        // become 1 up to 3, made from columns 2 to 5, and at the next level 0 up to 2.
        low /= 2;
        high = (high + 1) / 2;
        block.clear();
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const std::uint32_t mean = MeanOfFour(larger(2 * x, 2 * y), larger(2 * x + 1, 2 * y),
                                                      larger(2 * x, 2 * y + 1), larger(2 * x + 1, 2 * y + 1));
                smaller[level][y * side + x] = mean;
                block.push_back(mean);
            }
        }
        SendBlock(int(level) + 1, low, high - low, block.data());
    }
}

/// The asset's entry, and whether it is new. One left by a dead asset at the same address does not count.
template <class Copies, class Asset>
std::pair<typename Copies::mapped_type&, bool> EntryOf(Copies& copies, const std::shared_ptr<const Asset>& asset) {
    if (const auto found = copies.find(asset.get()); found != copies.end()) {
        // A live entry must belong to this very asset, since no other can share its address
        // meanwhile.
        if (!found->second.Asset.expired()) return {found->second, false};
        copies.erase(found);
    }
    // References into an unordered map outlast later insertions, so the caller may keep this one
    // even while painting a texture adds further entries.
    auto& copy = copies[asset.get()];
    copy.Asset = asset;
    return {copy, true};
}

}  // namespace

// An attribute remembers the buffer that is bound when it is set, so the upload, which binds the
// vertex buffer, has to come first.
void GpuMesh::SetVertices(std::span<const Vertex> vertices, GLenum usage) {
    glBindVertexArray(Array);
    Upload(GL_ARRAY_BUFFER, vertexBuffer, vertices, usage);
    SetAttribute(attribute::Position, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    SetAttribute(attribute::Normal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    SetAttribute(attribute::Uv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    SetAttribute(attribute::Tint, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Tint));
}

// The index buffer's binding belongs to the bound vertex array. Without binding our own first, the
// indices would be attached to whichever array was in use.
void GpuMesh::SetIndices(std::span<const std::uint32_t> indices, GLenum usage) {
    glBindVertexArray(Array);
    Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices, usage);
}

// Holds one entry for each vertex, in the same order, as the card steps through both buffers with
// the same index.
void GpuMesh::SetSkin(std::span<const SkinWeight> skin) {
    glBindVertexArray(Array);
    Upload(GL_ARRAY_BUFFER, skinBuffer, skin, GL_STATIC_DRAW);
    SetAttribute(attribute::Bones, 2, GL_UNSIGNED_BYTE, sizeof(SkinWeight), offsetof(SkinWeight, Bones));
    SetAttribute(attribute::SecondShare, 1, GL_FLOAT, sizeof(SkinWeight), offsetof(SkinWeight, SecondShare));
}

// A mesh is sent once, when its entry is made; changes to it after that are not picked up here.
// The skin's attributes are set just for meshes that have one.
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
    // With neither pixels nor a painter, the texture is one that a camera draws into, and its
    // picture is the target's.
    if (texture->Pixels.empty() && !texture->Paint) return TargetOf(texture).Picture();
    TextureCopy& copy = EntryOf(textures, texture).first;
    // Only a texture that holds its pixels, at the size that was sent, can be sent in parts; a lazy one is painted
    // anew.
    if (!copy.StaleAreas.empty() &&
        (texture->Pixels.empty() || copy.SentSize != Pixels2(texture->Width, texture->Height) ||
         texture->Pixels.size() != std::size_t(texture->Width) * texture->Height))
        copy.Stale = true;
    // The mark is cleared before sending, so a picture that fails is not tried again until
    // something refreshes it. The rectangles go as well, since the whole covers them.
    if (std::exchange(copy.Stale, false)) {
        copy.StaleAreas.clear();
        // One faulty picture is reported once and shows black; the rest of the frame is still drawn.
        Guarded(texture->Name, [&] {
            if (!texture->Pixels.empty()) return SendWhole(*texture, copy);
            // Painting finishes before SendWhole binds the texture, so whatever it draws cannot
            // disturb that binding.
            SendWhole(texture->Paint(), copy);
        });
    } else if (!copy.StaleAreas.empty()) {
        // The check above has made sure that the pixels match the size last sent, so the
        // rectangles fit both the rows read and the storage on the card.
        Guarded(texture->Name, [&] { SendAreas(*texture, copy); });
        copy.StaleAreas.clear();
    }
    return copy.Picture;
}

// The size is checked before anything changes, so a throw leaves the former picture and its
// smaller copies as they were.
void GpuAssets::SendWhole(const Texture& texture, TextureCopy& copy) {
    if (texture.Pixels.size() != std::size_t(texture.Width) * texture.Height) {
        throw Error(fmt::format("The pixels of '{}' do not match its size", texture.Name));
    }
    copy.Repeats = texture.Repeats;
    copy.SentSize = {texture.Width, texture.Height};
    copy.Smaller.clear();
    std::vector<std::uint32_t> pixels(texture.Pixels.size());
    std::ranges::transform(texture.Pixels, pixels.begin(), Premultiplied);
    glBindTexture(GL_TEXTURE_2D, copy.Picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width, texture.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    PixelsSent += std::int64_t(pixels.size());
    if (CopiesItself(texture)) {
        // A side of 8 gives levels 1, 2 and 3 with sides 4, 2 and 1. They are averaged from
        // premultiplied pixels, so clear ones add no colour.
        for (int level = 1, side = texture.Width; side > 1; ++level) {
            copy.Smaller.push_back(Halved(level == 1 ? pixels : copy.Smaller.back(), side));
            side /= 2;
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         copy.Smaller.back().data());
        }
    } else if (texture.Smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    SetSamplingOf(texture);
}

void GpuAssets::SendAreas(const Texture& texture, TextureCopy& copy) {
    glBindTexture(GL_TEXTURE_2D, copy.Picture);
    const Pixels2 whole(texture.Width, texture.Height);
    std::vector<std::uint32_t> block;
    for (const Area& stale : copy.StaleAreas) {
        // Cuts the rectangle to the picture: from -3 with a size of 5, columns 0 up to 2 remain.
        // The upper end is never below the lower, so one wholly outside becomes empty.
        const Pixels2 low = glm::clamp(stale.Corner, Pixels2(0), whole);
        const Pixels2 high = glm::clamp(stale.Corner + stale.Size, low, whole);
        // An empty span such as 3 to 3 would be rounded outward to 1 to 2 when mending, and cause
        // needless work.
        if (glm::any(glm::equal(low, high))) continue;
        block.clear();
        for (int y = low.y; y < high.y; ++y) {
            const auto row = texture.Pixels.begin() + std::ptrdiff_t(y) * whole.x;
            std::transform(row + low.x, row + high.x, std::back_inserter(block), Premultiplied);
        }
        SendBlock(0, low, high - low, block.data());
        PixelsSent += std::int64_t(block.size());
        MendSmallerCopies(texture, copy.Smaller, low, high);
    }
    // Where the card makes the smaller copies, it does so once, after the last rectangle.
    if (copy.Smaller.empty() && texture.Smooth) glGenerateMipmap(GL_TEXTURE_2D);
}

const RenderTarget& GpuAssets::TargetOf(const TexturePtr& texture) {
    TextureCopy& copy = EntryOf(textures, texture).first;
    // Made once, at the size that the texture has on the first request. Of returns the picture of
    // this same target, so what a camera draws is what materials read.
    if (!copy.Target) copy.Target.emplace(Pixels2(texture->Width, texture->Height), RenderTarget::Kind::WithDepth);
    return *copy.Target;
}

// Set by SendWhole, so ask after Of; until then, and for a camera's target, the answer is false.
bool GpuAssets::Repeats(const TexturePtr& texture) const {
    const auto found = textures.find(texture.get());
    return found != textures.end() && found->second.Repeats;
}

void GpuAssets::Refresh(const TexturePtr& texture) {
    // An unknown texture needs no mark, as a new entry starts out stale.
    if (const auto found = textures.find(texture.get()); found != textures.end()) found->second.Stale = true;
}

void GpuAssets::Refresh(const TexturePtr& texture, Pixels2 corner, Pixels2 size) {
    // Beyond so many rectangles in a frame, sending the whole is simpler and about as quick.
    constexpr std::size_t MostAreas = 256;
    const auto found = textures.find(texture.get());
    if (found == textures.end()) return;
    TextureCopy& copy = found->second;
    // The rectangle after the 256th turns the whole stale, and from then on none are added, so the
    // list stays bounded.
    if (copy.StaleAreas.size() >= MostAreas) copy.Stale = true;
    if (!copy.Stale) copy.StaleAreas.push_back({corner, size});
}

// Erasing an entry deletes its objects on the card, so references that Of gave for a dead asset
// end here.
void GpuAssets::DropUnused() {
    const auto isOrphan = [](const auto& entry) { return entry.second.Asset.expired(); };
    std::erase_if(meshes, isOrphan);
    std::erase_if(textures, isOrphan);
}

}  // namespace engine::render
