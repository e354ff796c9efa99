#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/base/OrderedMap.h"
#include "engine/math/Color.h"

namespace engine {

enum class Blend { Opaque, Cutout, Alpha, Additive };

/// How a surface is drawn: vertex tint x picture x tint, lit, plus emission. A change shows on all who share it.
struct Material {
    std::string Name{};
    Color Tint = colors::White;  ///< An opaque material whose alpha is below 1 is drawn blended.
    TexturePtr Picture{};
    Vec2 PictureOffset{};
    Vec2 PictureScale{1, 1};
    Color Emission = colors::Black;
    float Gloss = 0;  ///< 0..1: the sun's highlight and a sheen of sky, for paint, glass and water.
    Blend Blending = Blend::Opaque;
    bool Lit = true;
    bool Fogged = true;
    bool TwoSided = false;
    bool OnTop = false;  ///< Ignores depth, for markers that must show through walls.
    /// Named inputs of special drawing. A line is drawn up to the share "_Progress" of its length.
    OrderedMap<std::string, Vec4> Values{};

    void SetFloat(const std::string& name, float value) { Values[name] = Vec4(value); }
};

inline MaterialPtr Share(Material material) { return std::make_shared<Material>(std::move(material)); }

}  // namespace engine
