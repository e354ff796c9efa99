#pragma once

#include "engine/scene/Component.h"

namespace game {

struct Utils {
    static constexpr float MsecToKmh = 3.6f;
    static constexpr float KmhToMsec = 1 / MsecToKmh;

    /// Copies the local poses of one tree onto the nodes of the same names in another.
    static void CopyTransforms(engine::Ref<engine::Node> reference, engine::Ref<engine::Node> subject);
};

/// Has its trigger keep reporting what stays inside it.
class ActivateOnTriggerStayHack : public engine::Component {
public:
    void OnTriggerStay(engine::Ref<engine::Collider>) override {}
};

/// In a development build, logs when its node is switched. A breakpoint in it shows who did that.
class WhatEnableYou : public engine::Component {
public:
    void OnEnable() override { Report("enabled"); }
    void OnDisable() override { Report("disabled"); }

private:
    void Report(std::string_view change) const;
};

}  // namespace game
