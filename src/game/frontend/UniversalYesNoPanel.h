#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The shared question dialog. It pauses a running game for as long as it is shown.
class UniversalYesNoPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Node> Content;
    engine::Ref<engine::Node> HeaderContent;
    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Button> YesButton;

    /// Empty when the scene has none.
    static engine::Ref<UniversalYesNoPanel> Instance();

    /// The header and both actions may be empty.
    void DisplayOffer(const std::string& header, const std::string& message, Action yesAction, Action noAction = {},
                      bool disableYesButton = false);
    void DisplayOffer(const std::string& message, Action yesAction) { DisplayOffer({}, message, std::move(yesAction)); }

    void YesClick() { Answer(currentYesAction); }
    void NoClick() { Answer(currentNoAction); }

    void OnCreate() override;

private:
    void Answer(Action action);

    Action currentYesAction;
    Action currentNoAction;
    bool timeWasFrozen = false;
};

}  // namespace game
