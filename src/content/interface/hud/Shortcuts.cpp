#include "content/interface/hud/Shortcuts.h"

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

static_assert(std::size(Names) == std::size_t(Shortcut::FreeExperience) + 1);

int RankOf(const Node& button) { return int(std::ranges::find(Names, button.Name()) - std::begin(Names)); }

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
    const std::string name(Names[int(which)]);
    const auto button = AddIconButton(column, name, At(anchor::TopLeft, {}, Vec2(Side)), icon, tint);
    const auto before =
        std::ranges::count_if(column->Children(), [&](const Ref<Node>& other) { return RankOf(*other) < int(which); });
    button->GetNode()->SetSiblingIndex(int(before));
    return button;
}

}  // namespace content
