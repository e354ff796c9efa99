/*
 * Fills the grid of round buttons under the map. The first call creates the grid in the scene's
 * display and later calls find it by name, so nothing is kept here. Each button sits in a slot
 * whose place follows from the names of the slots already there, so scenes may add shortcuts in
 * any order.
 */
#include "content/interface/hud/Shortcuts.h"

#include <string>

#include "content/scenes/PlayScene.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace content {
namespace {

constexpr float Side = 84;
constexpr float Spacing = 10;
constexpr int Columns = 3;
constexpr float BelowMap = 350;  ///< From the top of the screen.

constexpr std::string_view Names[] = {"UpgradesButton", "QuestsButton",    "AchievementsButton",
                                      "ShopButton",     "FreeMoneyButton", "FreeExperienceButton"};

// Names is indexed by the enum's value, so both must keep the same order. This checks only that
// the counts agree.
static_assert(std::size(Names) == std::size_t(Shortcut::FreeExperience) + 1);

std::string SlotName(std::string_view button) { return std::string(button) + "Slot"; }

int RankOf(const Node& slot) {
    return int(std::ranges::find(Names, slot.Name(), [](std::string_view name) { return SlotName(name); }) -
               std::begin(Names));
}

Ref<Node> Column(const PlayScene& scene) {
    if (const Ref<Node> column = scene.Hud->Find("Shortcuts")) return column;
    const Vec2 size{Columns * Side + (Columns - 1) * Spacing, 2 * Side + Spacing};
    const Ref<Node> column = AddArea(scene.Hud, "Shortcuts", At(anchor::TopLeft, {30, -BelowMap}, size));
    const auto grid = column->Add<ui::GridLayout>();
    grid->CellSize = Vec2(Side);
    grid->Spacing = Vec2(Spacing);
    grid->Columns = Columns;
    return column;
}

}  // namespace

Ref<ui::Button> AddShortcut(const PlayScene& scene, Shortcut which, std::string_view icon, Color tint) {
    const Ref<Node> column = Column(scene);
    const std::string_view name = Names[int(which)];
    // The grid places the slot, which stays when its button hides.
    const Ref<Node> slot = AddArea(column, SlotName(name), At(anchor::TopLeft, {}, Vec2(Side)));
    // The new slot is already among the children, but its own rank is not below itself. With
    // Upgrades (0) and FreeMoney (4) present, Shop (3) counts one and goes between them.
    const auto before =
        std::ranges::count_if(column->Children(), [&](const Ref<Node>& other) { return RankOf(*other) < int(which); });
    slot->SetSiblingIndex(int(before));
    return AddIconButton(slot, std::string(name), Inset(), icon, tint);
}

}  // namespace content
