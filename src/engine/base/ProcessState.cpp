#include "engine/base/ProcessState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>> cleanUps;
}

void detail::AtProcessStateReset(std::function<void()> cleanUp) { cleanUps.push_back(std::move(cleanUp)); }

void ResetProcessState() {
    // A destructor may bring other state back to life, which then joins the list again.
    while (!cleanUps.empty()) {
        const auto cleanUp = std::move(cleanUps.back());
        cleanUps.pop_back();
        cleanUp();
    }
}

}  // namespace engine
