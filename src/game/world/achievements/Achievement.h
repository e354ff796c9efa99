#pragma once

#include <string>

#include "engine/base/Record.h"
#include "engine/scene/Component.h"
#include "game/core/json/JsonTypeName.h"
#include "game/world/IEvent.h"
#include "game/world/UniversalReward.h"

namespace game {

struct SaveLoadAchievmentStruct {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;
};
ENGINE_STRUCT_MEMBERS(SaveLoadAchievmentStruct, (), (isDone, achiveCounter, achiveTarget))
JSON_TYPE_NAME(SaveLoadAchievmentStruct, "Achievement+SaveLoadAchievmentStruct")

/// A goal over the whole profile. It stands below the event hub, and hears its events until it is done.
class Achievement : public engine::Component, public IEvent {
public:
    std::string achievementName = "NoNameAchievment";  ///< Also the key of its stored record.
    std::string achievementDiscription = "NoNameAchievment";
    engine::SpritePtr achievementPicture;
    UniversalReward Rewards;

    SaveLoadAchievmentStruct achiveParams;

    /// Starts a fresh record.
    virtual void Init() { achiveParams = {.achiveTarget = Target()}; }
    virtual void SaveAchiev();
    /// A record that cannot be read is replaced by a fresh one.
    virtual void LoadAchiev();
    /// Stores it as done, announces it and pays.
    virtual void AchievComplite();

protected:
    /// Of a fresh record; 0 for a goal without a count.
    virtual int Target() const { return 0; }
    /// Completes it when the count reaches the target.
    void SetProgress(int count);
    void CountOne() { SetProgress(achiveParams.achiveCounter + 1); }
};

}  // namespace game
