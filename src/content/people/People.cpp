#include "content/people/People.h"

#include "content/interface/kit/Widgets.h"
#include "content/scenes/PlayScene.h"
#include "engine/render/Font.h"
#include "game/npc/FactionsManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

void AddPoliceBars(FactionsManager& factions, Ref<Node> hud) {
    const Ref<Node> node = AddArea(hud, "Police", At(anchor::TopRight, {-270, -134}, {220, 44}));
    AddPicture(node, "Badge", At(anchor::Left, {}, Vec2(44)), Font::Icon("shield"), theme::Text.WithAlpha(0.8f));
    factions.CopRelationSlider =
        AddGauge(node, "PoliceStars", At(anchor::TopRight, {0, -4}, {168, 14}), theme::Highlight);
    factions.CopRelationSubSlider =
        AddGauge(node, "PoliceAnger", At(anchor::BottomRight, {0, 4}, {168, 14}), theme::Bad);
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
    AddPoliceBars(*factions, scene.Hud);
}

}  // namespace content
