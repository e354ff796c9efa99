/*
 * Copies poses between node trees and logs when a node is switched.
 */
#include "game/core/Utils.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

void Utils::CopyTransforms(Ref<Node> reference, Ref<Node> subject) {
    subject->SetLocalPose(reference->LocalPosition(), reference->LocalRotation());
    subject->SetLocalScale(reference->LocalScale());
    for (int index = 0; index < reference->ChildCount(); ++index) {
        const Ref<Node> child = reference->Child(index);
        // The same position is tried first, so that siblings sharing a name pair up in order; a
        // search by name alone could not tell them apart.
        const bool inPlace = index < subject->ChildCount() && subject->Child(index)->Name() == child->Name();
        // A child without a match is skipped along with everything below it.
        if (const Ref<Node> match = inPlace ? subject->Child(index) : subject->Find(child->Name()))
            CopyTransforms(child, match);
    }
}

void WhatEnableYou::Report(std::string_view change) const {
    if (Platform::Device().DevelopmentBuild) Log::Info("{} was {}", GetNode()->Path(), change);
}

}  // namespace game
