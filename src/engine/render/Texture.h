#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// A picture. Rows run from the top, and so does v.
struct Texture {
    std::string Name;
    int Width = 0;
    int Height = 0;
    /// `Color::Packed`. Empty for a camera's target, whose pixels stay on the graphics card.
    std::vector<std::uint32_t> Pixels{};
    bool Repeats = false;
    bool Smooth = true;                ///< Filtered, with smaller copies for the distance.
    std::function<Texture()> Paint{};  ///< Of a lazy texture: makes the pixels that it lacks.
    /// The smaller copies of a smooth picture are made before it is sent rather than by the card, which on a software
    /// driver takes a few times as long for a large picture, as for one that changes while the game runs. Needs a
    /// square picture whose side is a power of two.
    bool CopiesSmallerItself = false;

    Color At(int x, int y) const { return Color::Unpack(Pixels[std::size_t(y) * Width + x]); }
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

/// A picture that is only made when it is first drawn, so that headless runs and loading never pay for it.
TexturePtr LazyTexture(std::string name, int width, int height, std::function<Texture()> paint);

/// A named part of a texture, for the interface and for flat things in the world.
struct Sprite {
    std::string Name;
    TexturePtr Picture;
    Rect2 Uv{{0, 0}, {1, 1}};
    Vec4 Border{};  ///< Pixels at the left, bottom, right and top that a sliced image does not stretch.

    Vec2 PixelSize() const { return Uv.Size * Vec2(Picture->Width, Picture->Height); }
};

/// The whole texture, under its name.
SpritePtr MakeSprite(TexturePtr picture, Vec4 border = {});

}  // namespace engine
