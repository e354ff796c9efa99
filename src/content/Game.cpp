#include "content/Game.h"

#include "content/city/City.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Music.h"
#include "game/core/Layers.h"

namespace content {

void RegisterGame() {
    game::layers::SetUpCollisions();
    RegisterPlayScenes();
}

std::vector<BakedFile> BakedFiles() {
    std::vector<BakedFile> files;
    const auto add = [&](std::vector<BakedFile> more) { files.insert(files.end(), more.begin(), more.end()); };
    add(CameraTexts());
    add(BakedMusic());
    files.push_back(BakedCityNavigation());
    return files;
}

}  // namespace content
