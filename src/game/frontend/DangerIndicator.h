#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace game {

/// In rising order of urgency.
enum class DangerReason { GoToTheCircle, TooHigh, Drowning };

/// A pulsing banner that names the most urgent of the present dangers.
class DangerIndicator : public engine::Component {
public:
    engine::Ref<engine::Node> Panel;  ///< Carries the image that pulses.
    engine::Ref<engine::ui::Text> Text;
    float OnePulseTime = 1;  ///< Seconds from faintest to strongest.
    float MinAlpha = 0;
    float MaxAlpha = 1;

    bool IsActive = false;

    /// Empty when the scene has none.
    static engine::Ref<DangerIndicator> Instance();

    void Activate(DangerReason reason);
    void Deactivate(DangerReason reason);
    /// Hides the banner and keeps the reasons.
    void Deactivate();

    void OnCreate() override;
    void OnFrame() override;

private:
    void SetReason(DangerReason reason, bool on);

    std::array<bool, 3> reasons{};
    engine::Ref<engine::ui::Image> panelImage;
    float timer = 0;
};

}  // namespace game
