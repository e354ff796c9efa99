/*
 * Writes messages to the engine log and, once a text element has been given, appends them to it on
 * screen; that element is held in process-wide state shared by the static methods.
 */
#include "game/frontend/TemplateLog.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace game {

namespace {
struct Mirror {
    Ref<ui::Text> Text;
};
}  // namespace

void TemplateLog::SetLogText(Ref<ui::Text> text) { ProcessState<Mirror>().Text = text; }

void TemplateLog::Log(const std::string& message) {
    LogMessage(message);
    engine::Log::Info("{}", message);
}

void TemplateLog::LogMessage(const std::string& message) {
    // Does nothing while no element is set or after it is gone.
    if (const auto text = ProcessState<Mirror>().Text) text->Content += "\n" + message;
}

}  // namespace game
