/*
 * Shows the hub's active quests on a fixed set of list lines and highlights the marked one.
 * Opening the panel runs ReloadRecords before ReviewRecords, because the second reads the quests
 * that the first puts into the records. Clicking or cancelling changes only the hub or the quest,
 * so the lines keep their old look until both refreshes run again.
 */
#include "game/world/quests/QwestPanelManager.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestProfile.h"

using namespace engine;

namespace game {

void QwestUIRecord::RecordClick() {
    if (!Qwest) return;
    GameEventManager::Instance()->MarkedQwest = Qwest;
    GameEventManager::Instance()->RefreshQwestArrow();
}

void QwestUIRecord::CancelQwest() {
    if (Qwest) Qwest->Fail("You called it off");
}

void QwestPanelManager::OnPanelOpen() {
    if (!SceneInstance<GameEventManager>::Get()) return;
    ReloadRecords();
    ReviewRecords();
}

void QwestPanelManager::ReloadRecords() {
    const auto& active = GameEventManager::Instance()->ActiveQwests;
    Records.at(0)->GetNode()->SetActive(active.empty());
    for (std::size_t i = 1; i < Records.size(); ++i) {
        const Ref<Qwest> qwest = i <= active.size() ? active[i - 1] : nullptr;
        const Ref<Node> line = Records[i]->GetNode();
        Records[i]->Qwest = qwest;
        line->SetActive(bool(qwest));
        if (qwest) line->GetInChildren<ui::Text>()->Content = qwest->GetQwestStatus();
    }
}

void QwestPanelManager::ReviewRecords() {
    const Ref<Qwest> marked = GameEventManager::Instance()->MarkedQwest;
    for (const auto& record : Records) {
        if (record->Qwest)
            record->GetNode()->Get<ui::Image>()->Picture = record->Qwest == marked ? markSprite : defaultSprite;
    }
}

void QwestArrowToggle::Toggle(bool on) {
    QwestProfile::SetQwestArrow(on);
    GameEventManager::Instance()->RefreshQwestArrow();
}

void QwestArrowToggle::OnEnable() {
    if (const auto toggle = GetNode()->Get<ui::Toggle>()) toggle->SetOnQuietly(QwestProfile::QwestArrow());
}

}  // namespace game
