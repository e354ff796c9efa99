/*
 * Saves a texture's pixels as a PNG, and builds shared textures and sprites, some with pixels that
 * a stored function makes later.
 */
#include "engine/render/Texture.h"

#include <stb_image_write.h>

#include <fstream>

#include "engine/base/Log.h"

namespace engine {

void Texture::SavePng(const std::filesystem::path& file) const {
    // The painted picture is temporary: this texture stays without pixels and is painted afresh at
    // the next save.
    if (Pixels.empty() && Paint) return Paint().SavePng(file);
    if (Pixels.empty()) throw Error(fmt::format("The picture '{}' has no pixels to save", Name));

    constexpr int Channels = 4;
    std::ofstream out(file, std::ios::binary);
    const auto write = [](void* stream, void* bytes, int count) {
        static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(bytes), count);
    };
    const bool encoded = stbi_write_png_to_func(write, &out, Width, Height, Channels, Pixels.data(), Width * Channels);
    // The encoder's result says nothing of the disk; the flush also shows a file that did not open
    // or a write that failed.
    if (!encoded || !out.flush()) throw Error(fmt::format("Cannot write {}", file.string()));
}

TexturePtr LazyTexture(std::string name, int width, int height, std::function<Texture()> paint) {
    return std::make_shared<Texture>(
        Texture{.Name = std::move(name), .Width = width, .Height = height, .Paint = std::move(paint)});
}

SpritePtr MakeSprite(TexturePtr picture, Vec4 border) {
    return std::make_shared<Sprite>(Sprite{.Name = picture->Name, .Picture = picture, .Border = border});
}

}  // namespace engine
