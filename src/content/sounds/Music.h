/*
 * Offers the game's synthesised tunes as clips, grouped by where they play, along with the files
 * that baking them produces.
 */
#pragma once

#include <string>
#include <vector>

#include "content/kit/Baked.h"
#include "engine/Forward.h"
#include "engine/math/Color.h"

namespace content {

struct Station {
    std::string Name;
    std::string Icon;  ///< For `Font::Icon`.
    engine::Color Tint;
    std::vector<engine::AudioClipPtr> Tunes;
};

std::vector<Station> RadioStations();
std::vector<engine::AudioClipPtr> MenuMusic();
engine::AudioClipPtr TimedQuestMusic();

/// The samples of all tunes.
std::vector<BakedFile> BakedMusic();

}  // namespace content
