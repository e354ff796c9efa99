#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class Qwest;

/// One line of the quest list. Its node has the background image, and a text below it.
class QwestUIRecord : public engine::Component {
public:
    engine::Ref<game::Qwest> Qwest;

    /// Makes its quest the one that the arrow leads to.
    void RecordClick();
    void CancelQwest();
};

/// The list of active quests. The records' handlers do not redraw it: bind the two refreshes after them.
class QwestPanelManager : public engine::Component {
public:
    engine::SpritePtr markSprite;
    engine::SpritePtr defaultSprite;
    std::vector<engine::Ref<QwestUIRecord>> Records;  ///< The first is the line that says that there are none.

    void OnPanelOpen();
    void ReloadRecords();
    /// Highlights the marked quest.
    void ReviewRecords();

    void OnEnable() override { OnPanelOpen(); }
};

/// The switch for the quest arrow. A toggle on its node is set to the stored state when it appears.
class QwestArrowToggle : public engine::Component {
public:
    void Toggle(bool on);

    void OnEnable() override;
};

}  // namespace game
