#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// Converts a profile of an older version, once: weapons become money, and money and experience are exchanged.
class SyncStoredData : public engine::Component {
public:
    bool work = false;
    std::string VersionKey;  ///< Marks a profile that needs no conversion.
    float MoneyExchangeRate = 1;
    float ExpExchangeRate = 1;
    engine::Ref<engine::ui::Text> debug;
    engine::Ref<engine::Node> Panel;  ///< Hidden a little after the start.

    void ClearAllPrefs();

    void OnStart() override;

private:
    void Migrate();
};

}  // namespace game
