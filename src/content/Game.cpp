#include "content/Game.h"

#include "game/core/Layers.h"

namespace content {

void RegisterGame() { game::layers::SetUpCollisions(); }

std::vector<BakedFile> BakedFiles() {
    std::vector<BakedFile> files;
    return files;
}

}  // namespace content
