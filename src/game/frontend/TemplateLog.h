#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {

/// The log of the ads and of analytics, which can be mirrored on the screen of a device without a console.
class TemplateLog {
public:
    static void SetLogText(engine::Ref<engine::ui::Text> text);
    static void Log(const std::string& message);
    /// On the screen only.
    static void LogMessage(const std::string& message);
};

}  // namespace game
