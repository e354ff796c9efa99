/*
 * Builds the scene that asks the player to accept the privacy policy: services, a main camera, a
 * dusk backdrop with the logo, and a card with a message and three buttons. The three buttons all
 * call methods of one PrivacyPolicyManager. It is created before the card because the card's group
 * and label are then handed to it, and the buttons are wired to it last.
 */
#include "content/interface/Dialogs.h"
#include "content/menu/FrontScenes.h"
#include "content/menu/MenuKit.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/core/MainThreadExecuter.h"
#include "game/frontend/consent/PrivacyPolicyManager.h"
#include "game/frontend/consent/SharedPreferencesManager.h"

using namespace engine;

namespace content {

using namespace game;

void BuildConsentScene() {
    Node::Create("MainThreadExecuter")->Add<MainThreadExecuter>();
    Node::Create("SharedPreferencesManager")->Add<SharedPreferencesManager>();
    Node::Create("Camera")->Add<Camera>()->IsMain = true;

    const Ref<Node> canvas = AddCanvas(Node::Create("UI"), "Canvas");
    AddDuskSheet(canvas);
    AddLogo(canvas, anchor::Center, {0, 350});

    const auto consent = Node::Create("PrivacyPolicyManager")->Add<PrivacyPolicyManager>();
    consent->policyLink = ShippedPrivacyPolicyLink();
    consent->acceptSound = Clip(Sound::Accept);

    const Ref<Node> card = AddCard(canvas, "PrivacyPanel", At(anchor::Center, {0, -20}, {1000, 420}));
    consent->showPrivacyPolicy = card->Add<ui::Group>();
    // At zero alpha the card is built but not seen; the manager holds the group, so the alpha can
    // be raised later.
    consent->showPrivacyPolicy->Alpha = 0;
    // Empty here, with the manager holding the label. The bottom inset of 170 keeps the text clear
    // of the buttons, which reach 50 + 100 = 150 units up.
    consent->text = AddLabel(card, "Message", Inset(100, 50, 100, 170), {}, {.Size = 44});

    const auto accept =
        AddButton(card, "AcceptButton", At(anchor::Bottom, {210, 50}, {390, 100}), "Accept", theme::Good);
    WhenPressed(accept, {Key::Enter}, consent, &PrivacyPolicyManager::AcceptButtonClicked);
    const auto policy =
        AddButton(card, "PolicyButton", At(anchor::Bottom, {-210, 50}, {390, 100}), "Privacy policy", theme::Plain);
    WhenPressed(policy, {Key::P}, consent, &PrivacyPolicyManager::ShowPrivatePolicyClicked);
    const auto close = AddIconButton(card, "CloseButton", At(anchor::TopRight, {-18, -18}, {76, 76}), "close");
    WhenPressed(close, {Key::Escape}, consent, &PrivacyPolicyManager::CloseButtonClicked);
}

}  // namespace content
