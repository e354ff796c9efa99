/*
 * Names the game's colours as compile-time constants, so that painters and mesh builders share the
 * same tones and no start-up order matters. Each value is written as red, green and blue, two hex
 * digits apiece: 0xe0403a is 224, 64, 58. The arrays at the end copy the constants above them, so
 * a colour must be declared before a set can list it, and changing a constant also changes the
 * sets it is in.
 */
#pragma once

#include "engine/math/Color.h"

/// The colours of the whole game. Vary one with `Shaded` or `Lerp` before adding another.
namespace content::palette {

using engine::Color;

// Neutrals
inline constexpr Color White = Color::Hex(0xf7f5ef);
inline constexpr Color Cream = Color::Hex(0xf3e6c8);
// From here down to Black, blue exceeds red in each tone (226 against 217 here, 44 against 32 in
// Black), whereas White and Cream lean the other way.
inline constexpr Color Pearl = Color::Hex(0xd9dde2);
inline constexpr Color Ash = Color::Hex(0xa9b0ba);
inline constexpr Color Slate = Color::Hex(0x6b7587);
inline constexpr Color Charcoal = Color::Hex(0x3a3f4d);
inline constexpr Color Black = Color::Hex(0x20232c);

// Paints and cloth
inline constexpr Color Red = Color::Hex(0xe0403a);
inline constexpr Color Crimson = Color::Hex(0xb3263e);
// Red, Crimson and Maroon step down in their red channel: 224, 179, 119.
inline constexpr Color Maroon = Color::Hex(0x772a38);
inline constexpr Color Coral = Color::Hex(0xf47c64);
inline constexpr Color Orange = Color::Hex(0xf58432);
inline constexpr Color Amber = Color::Hex(0xfbb829);
inline constexpr Color Yellow = Color::Hex(0xfbe04b);
inline constexpr Color Lime = Color::Hex(0xa5d64c);
inline constexpr Color Green = Color::Hex(0x3fae5a);
inline constexpr Color Forest = Color::Hex(0x27694a);
inline constexpr Color Olive = Color::Hex(0x6f7a42);
inline constexpr Color Mint = Color::Hex(0x9fe0c3);
inline constexpr Color Teal = Color::Hex(0x20a5a0);
inline constexpr Color Cyan = Color::Hex(0x4fd0e8);
inline constexpr Color Sky = Color::Hex(0x86c2f0);
inline constexpr Color Blue = Color::Hex(0x2f78dc);
// Duller than Blue: its channels lie 86 apart at most, against 173 there.
inline constexpr Color Denim = Color::Hex(0x44669a);
inline constexpr Color Navy = Color::Hex(0x24356b);
inline constexpr Color Lavender = Color::Hex(0xb7a6e6);
inline constexpr Color Purple = Color::Hex(0x7b4bc4);
inline constexpr Color Magenta = Color::Hex(0xd4429e);
inline constexpr Color Pink = Color::Hex(0xf59ab8);
inline constexpr Color Peach = Color::Hex(0xf8c39c);
inline constexpr Color Khaki = Color::Hex(0xc2b280);
inline constexpr Color Tan = Color::Hex(0xc99b68);
inline constexpr Color Brown = Color::Hex(0x7d5236);

// Streets
inline constexpr Color Asphalt = Color::Hex(0x505665);
// Asphalt with 19 added to each channel, so it is lighter without a change of hue. Move the two
// together to keep that.
inline constexpr Color WornAsphalt = Color::Hex(0x636978);
// A little darker than White, 236, 234, 224 against 247, 245, 239.
inline constexpr Color RoadWhite = Color::Hex(0xeceae0);
inline constexpr Color RoadYellow = Color::Hex(0xf2c744);
inline constexpr Color Pavement = Color::Hex(0xc4c0b8);
// Only 23 or 24 per channel lighter than Pavement; bring them closer and the two are hard to tell
// apart.
inline constexpr Color Kerb = Color::Hex(0xdcd8cf);
inline constexpr Color Concrete = Color::Hex(0xaeaca8);
inline constexpr Color DarkConcrete = Color::Hex(0x85868b);

// Buildings
inline constexpr Color Brick = Color::Hex(0xb85a44);
// Listed in Facades beside Brick, so a change here also reaches whatever picks from that set.
inline constexpr Color DarkBrick = Color::Hex(0x8a463c);
inline constexpr Color Sandstone = Color::Hex(0xe0c193);
inline constexpr Color Plaster = Color::Hex(0xece0cc);
inline constexpr Color Terracotta = Color::Hex(0xd2734a);
inline constexpr Color RoofSlate = Color::Hex(0x566076);
inline constexpr Color RoofFelt = Color::Hex(0x7c7a80);
inline constexpr Color Glass = Color::Hex(0x6fb3d8);
inline constexpr Color DarkGlass = Color::Hex(0x2c4866);
inline constexpr Color LitWindow = Color::Hex(0xffe2a0);
inline constexpr Color Wood = Color::Hex(0xb07c4c);
inline constexpr Color DarkWood = Color::Hex(0x5e4030);

// Nature
inline constexpr Color Grass = Color::Hex(0x7cbb52);
inline constexpr Color DryGrass = Color::Hex(0xb5bd62);
inline constexpr Color Foliage = Color::Hex(0x4c9e48);
inline constexpr Color LightFoliage = Color::Hex(0x8ccb55);
// The darkest of three leaf greens, whose green channels are 203, 158 and 117.
inline constexpr Color DarkFoliage = Color::Hex(0x2f7548);
inline constexpr Color Blossom = Color::Hex(0xf6b3cb);
inline constexpr Color Bark = Color::Hex(0x73533c);
inline constexpr Color Soil = Color::Hex(0x8f6b48);
inline constexpr Color Rock = Color::Hex(0x948f8c);
inline constexpr Color Sand = Color::Hex(0xefd9a2);
// Sand made darker by 30 to 34 per channel.
inline constexpr Color WetSand = Color::Hex(0xd1b780);
inline constexpr Color Shallows = Color::Hex(0x4cc7cf);
inline constexpr Color Sea = Color::Hex(0x2488bf);
// Every channel falls from Shallows through Sea to here: green, for one, goes 199, 136, 90.
inline constexpr Color DeepSea = Color::Hex(0x1b5a96);
inline constexpr Color Foam = Color::Hex(0xeefaff);
// The one full white in the palette; White itself is a warm off-white.
inline constexpr Color Cloud = Color::Hex(0xffffff);
inline constexpr Color Haze = Color::Hex(0xcfe3ee);
inline constexpr Color Sunlight = Color::Hex(0xffe8b0);

// People
inline constexpr Color PaleSkin = Color::Hex(0xf7d5bb);
inline constexpr Color FairSkin = Color::Hex(0xeebb95);
inline constexpr Color TanSkin = Color::Hex(0xd39a6c);
inline constexpr Color BrownSkin = Color::Hex(0xa06a45);
inline constexpr Color DarkSkin = Color::Hex(0x6b452f);
inline constexpr Color BlackHair = Color::Hex(0x29232a);
inline constexpr Color BrownHair = Color::Hex(0x5c3b28);
inline constexpr Color GingerHair = Color::Hex(0xbd5f2c);
inline constexpr Color BlondHair = Color::Hex(0xe6c26e);
inline constexpr Color GreyHair = Color::Hex(0xbdbcc0);

// Metals and machines
inline constexpr Color Chrome = Color::Hex(0xdfe6ee);
inline constexpr Color Steel = Color::Hex(0x9aa6b5);
inline constexpr Color Iron = Color::Hex(0x5d6572);
inline constexpr Color Gunmetal = Color::Hex(0x383e4a);
inline constexpr Color Gold = Color::Hex(0xf2be3c);
inline constexpr Color Brass = Color::Hex(0xc79f4a);
inline constexpr Color Copper = Color::Hex(0xc5764a);
inline constexpr Color Rust = Color::Hex(0x9a5232);
inline constexpr Color Rubber = Color::Hex(0x2a2c33);
inline constexpr Color Leather = Color::Hex(0x5a3828);
inline constexpr Color ArmyGreen = Color::Hex(0x58683f);

// Lights and effects
inline constexpr Color Headlight = Color::Hex(0xfff6d6);
inline constexpr Color TailLight = Color::Hex(0xff3b30);
inline constexpr Color SignalGreen = Color::Hex(0x3dea78);
inline constexpr Color Spark = Color::Hex(0xffe98a);
inline constexpr Color Flame = Color::Hex(0xffa12b);
// Spark, Flame and Ember redden as green falls: 233, 161, 80.
inline constexpr Color Ember = Color::Hex(0xf0501e);
inline constexpr Color Smoke = Color::Hex(0x595a62);
inline constexpr Color Dust = Color::Hex(0xcbbca2);
inline constexpr Color Electric = Color::Hex(0x8fe4ff);
inline constexpr Color Plasma = Color::Hex(0xc76bff);
inline constexpr Color Blood = Color::Hex(0xa8202a);

// Sets to pick from
inline constexpr Color Skins[] = {PaleSkin, FairSkin, TanSkin, BrownSkin, DarkSkin};
inline constexpr Color Hairs[] = {BlackHair, BrownHair, GingerHair, BlondHair, GreyHair};
// A new paint is best added at the end, since one put in the middle shifts the index of those
// after it.
inline constexpr Color CarPaints[] = {Red, Blue, White, Teal, Orange, Charcoal, Green, Pearl, Crimson, Sky, Purple};
// Mixes building colours with neutrals and paints. Pearl and Sky are also in CarPaints, so
// changing either alters both sets.
inline constexpr Color Facades[] = {Brick, Sandstone, Plaster, Peach, Mint, Terracotta, Sky, Cream, DarkBrick, Pearl};

}  // namespace content::palette
