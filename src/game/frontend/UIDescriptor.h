#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The tooltip box. It moves in beside whatever it describes.
class UIDescriptor : public engine::Component {
public:
    engine::Ref<engine::Node> Container;
    engine::Ref<engine::ui::Text> DescriptionText;

    /// Empty when the scene has none.
    static engine::Ref<UIDescriptor> Instance();

    /// For so many real seconds.
    void ShowInfo(engine::Ref<engine::ui::Rect> source, const std::string& description, float shownTime);
    void HideInfo();

    void OnCreate() override;
    void OnDisable() override { HideInfo(); }

private:
    engine::Routine HideAfter(float seconds);
};

}  // namespace game
