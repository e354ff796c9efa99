/*
 * Fills a new engine with the collision layers, the layout pictures and the scene builders, each
 * known by a name, and on request gathers the files that the build bakes into one list.
 */
#include "content/Game.h"

#include "content/city/City.h"
#include "content/interface/LayoutPictures.h"
#include "content/items/Shop.h"
#include "content/menu/FrontScenes.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/demo/DemoScenes.h"
#include "content/sounds/Music.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"

namespace content {

void RegisterGame() {
    game::layers::SetUpCollisions();
    RegisterLayoutPictures();
    engine::Scenes::Register(FirstScene, BuildConsentScene);
    engine::Scenes::Register("Menu", BuildMenuScene);
    engine::Scenes::Register("PerformanceDetecting", BuildBenchmarkScene);
    engine::Scenes::Register("ShopRoom", BuildShopRoom);
    RegisterPlayScenes();
    RegisterDemoScenes();
}

std::vector<BakedFile> BakedFiles() {
    std::vector<BakedFile> files;
    // Takes a list by value, so a call's result can be passed straight in, and copies it onto the
    // end.
    const auto add = [&](std::vector<BakedFile> more) { files.insert(files.end(), more.begin(), more.end()); };
    add(CameraTexts());
    add(BakedMusic());
    files.push_back(BakedCityNavigation());
    files.push_back(BakedRoadNavigation());
    return files;
}

}  // namespace content
