#include "content/Game.h"

namespace content {

void RegisterGame() {}

}  // namespace content
