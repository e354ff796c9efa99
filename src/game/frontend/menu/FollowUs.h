#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The buttons that open the maker's pages. The first press of either pays a bonus.
class FollowUs : public engine::Component {
public:
    int bonus = 2000;
    engine::Ref<engine::ui::Text> bonusText;
    std::string VkLink;
    std::string FBLink;

    void openVkPage() { OpenPage(VkLink); }
    void openFBPage() { OpenPage(FBLink); }

    void OnStart() override { ChangeText(); }

private:
    void OpenPage(const std::string& link);
    void ChangeText();
};

}  // namespace game
