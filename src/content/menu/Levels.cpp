#include "content/menu/Levels.h"

namespace content {

std::string LevelTitle(int level) {
    static constexpr const char* Titles[] = {"First Steps", "Cab Fare",         "Skyline",
                                             "Clean Sweep", "Special Delivery", "Grand Tour"};
    return Titles[level - 1];
}

}  // namespace content
