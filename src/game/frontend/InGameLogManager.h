#pragma once

#include <deque>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

enum class MessageType {
    Money,
    HealthPack,
    Item,
    Bullets,
    QuestItem,
    QuestStart,
    QuestFinished,
    QuestFailed,
    SitInCar,
    AddQuestTime,
    RadioName,
    Stamina,
    Experience,
    Gems,
    Collect,
    Energy,
    NegativeMoney,
    QuestNeedsHeroOnFoot
};

/// The feed of short, coloured messages. Lines come one at a time and go after a while, in game time.
class InGameLogManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TextSample;  ///< The template of a line.
    engine::Ref<engine::Node> InGameLogPanel;  ///< Its layout moves older lines along.
    engine::Ref<engine::ui::Rect> StartTextPosition;
    int MaxMessageCount = 4;       ///< The line that makes this many pushes the oldest out.
    float StartedShowTime = 0.5f;  ///< Seconds between two lines.
    float MessageLifeTime = 3;     ///< Seconds.

    /// Throws when the scene has none.
    static engine::Ref<InGameLogManager> Instance();

    /// Queues a line in the scene's feed.
    static void Announce(MessageType type, const std::string& text);

    void RegisterNewMessage(MessageType type, const std::string& text);
    /// Whether the next line may appear.
    bool LogFree() const;

    int CallOrder() const override { return -100; }
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Message {
        std::string Text;
        engine::Color Tint;
    };

    struct ShownLine {
        engine::Ref<engine::ui::Text> Line;
        float Until;
    };

    void Show(const Message& message);

    std::deque<Message> messageStack;
    std::deque<ShownLine> showedMessage;
    float lastMessageShowedTime = 0;
};

}  // namespace game
