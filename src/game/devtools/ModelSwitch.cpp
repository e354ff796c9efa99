/*
 * Replaces a character's model by spawning the new one at the old one's pose and under its parent.
 * For a hero it then carries the placeholders across and repoints the parts that refer to the
 * model. The old model must stay alive until the call returns, because its pose, parent and
 * placeholders are read here.
 */
#include "game/devtools/ModelSwitch.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/combat/powers/Transformer.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

Ref<Node> SwitchTransformationModel(Ref<Node> modelTemplate, Ref<Node> oldModel) {
    const Ref<Node> model = Spawn(modelTemplate, oldModel->Position(), oldModel->Rotation(), oldModel->Parent());
    // Ahead of the old one, so that searches by a bone's name find the new skeleton.
    if (model->Parent()) model->SetSiblingIndex(oldModel->SiblingIndex());
    for (const auto& skin : model->GetAllInChildren<SkinnedRenderer>(Inactive::Include)) skin->CastsShadow = true;
    return model;
}

Ref<Node> SwitchModel(const PlayerSetuperHelper& hero, Ref<Node> modelTemplate, Ref<Node> oldModel) {
    const Ref<Node> model = SwitchTransformationModel(modelTemplate, oldModel);
    for (const char* name : {"WeaponsPlaceholder", "HookPlaceholder", "LeftWeaponsPlaceholder"}) {
        const Ref<Node> placeholder = oldModel->FindDescendant(name);
        // The bone that held the placeholder is looked up by name in the new skeleton. Without a
        // match the placeholder stays on the old model.
        const Ref<Node> hand = placeholder ? model->FindDescendant(placeholder->Parent()->Name()) : nullptr;
        if (hand) placeholder->SetParent(hand, Keep::LocalPose);
    }
    hero.AnimationController->CharacterModel = model;
    // Has to follow the spawn, so that the animator binds to the new skeleton.
    if (const auto animator = hero.GetNode()->Get<Animator>()) animator->Rebind();
    const auto transformer = hero.GetNode()->GetInChildren<Transformer>(Inactive::Include);
    if (transformer && !hero.TransformationControlsPanels.empty()) transformer->robotModel = model;
    return model;
}

}  // namespace game
