/*
 * Draws a tool's debug window during the overlay pass and leaves the contents to ShowRows, which
 * subclasses build from the small helpers here.
 */
#include "game/devtools/Inspector.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Overlay.h"

using namespace engine;

namespace game {
namespace {
constexpr Vec2 WindowSize{260, 190};
}  // namespace

void InspectedTool::OnOverlay() {
    // Leaving before ShowRows is reached also keeps the tools' buttons out of other builds.
    if (!Platform::Device().DevelopmentBuild) return;
    Overlay::Window(GetNode()->Name(), {WindowPlace, WindowSize}, [this] { ShowRows(); });
}

bool InspectedTool::InspectorButton(std::string_view label) { return Overlay::Button(label); }

void InspectedTool::Separator(std::string_view title) {
    Overlay::Separator();
    if (!title.empty()) Overlay::Line(title);
}

void InspectedTool::ShowOnly(std::string_view label, std::string_view value) {
    Overlay::Line(fmt::format("{}: {}", label, value));
}

}  // namespace game
