#include "content/people/People.h"

#include "content/interface/kit/Widgets.h"
#include "content/scenes/PlayScene.h"
#include "engine/render/Font.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/npc/FactionsManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

/// How wanted the hero is: a star that lights up once the police come for him, and a bar that fills with his crimes
/// until they do. It shows only while the police have something against him.
void AddPoliceBars(FactionsManager& factions, Ref<Node> hud) {
    const Ref<Node> node = AddArea(hud, "Police", At(anchor::TopRight, {-270, -114}, {236, 60}));
    const auto plate = MakeCard(AddArea(node, "Wanted"), theme::Inset.WithAlpha(0.55f));
    plate->TakesPointers = false;
    const Ref<Node> wanted = plate->GetNode();

    const auto star = AddPicture(wanted, "PoliceStars", At(anchor::Left, {8, 0}, Vec2(44)), Font::Icon("star-outline"),
                                 theme::Text.WithAlpha(0.6f));
    const auto lit = AddPicture(star->GetNode(), "Fill", Inset(), Font::Icon("star"), theme::Highlight);
    for (const auto& image : {star, lit}) image->TakesPointers = false;
    factions.CopRelationSlider = star->GetNode()->Add<ui::Slider>();
    factions.CopRelationSlider->FillRect = lit->GetNode()->Get<ui::Rect>();
    factions.CopRelationSlider->Interactable = false;

    const auto caption = AddLabel(wanted, "Caption", At(anchor::TopLeft, {62, -2}, {166, 32}), "Wanted",
                                  {.Size = 28, .Horizontal = ui::Align::Start, .Bold = true});
    caption->Outline = Color::Hex(0x0b0f1e, 0.85f);
    factions.CopRelationSubSlider =
        AddGauge(wanted, "PoliceAnger", At(anchor::BottomLeft, {62, 10}, {160, 12}), theme::Bad);

    const auto shown = node->Add<ShownWhileFilled>();
    shown->Gauges = {factions.CopRelationSlider, factions.CopRelationSubSlider};
    shown->Display = wanted;
}

}  // namespace

void AddPeople(PlayScene& scene) {
    using enum Faction;
    using enum Relations;
    const auto factions = scene.AddManager<FactionsManager>("FactionsManager");
    for (const Faction faction : {Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza, Transformer}) {
        factions->PlayerDefaultRelations.push_back({faction, 0});
        if (faction != Civilian) factions->NpcRelationsList.push_back({faction, faction, Friendly});
    }
    factions->NpcRelationsList.insert(factions->NpcRelationsList.end(), {{Civilian, Police, Friendly},
                                                                         {Gang, Rednecks, Hostile},
                                                                         {Mafia, Yakuza, Hostile},
                                                                         {Military, Transformer, Hostile}});
    // The match has no police, though its kills are crimes as anywhere: a bar of theirs would fill to no purpose.
    if (scene.Kind != PlayScene::Variant::Arena) AddPoliceBars(*factions, scene.Hud);
}

}  // namespace content
