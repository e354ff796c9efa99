#pragma once

#include "engine/scene/Component.h"

namespace game {

class BaseNPC;

/// A pooled behaviour that hangs under an NPC's body while it is in charge.
class BaseControllerNPC : public engine::Component {
public:
    engine::Ref<engine::Animator> AnimatorWithController;  ///< The NPC's animator takes over this one's graph.

    bool IsInited = false;
    engine::Ref<BaseNPC> CurrentControlledNpc;

    virtual void Init(engine::Ref<BaseNPC> controlledNPC);
    virtual void DeInit();
};

}  // namespace game
