#include "content/interface/hud/StatusDisplay.h"

#include "content/interface/kit/Widgets.h"
#include "content/kit/Painter.h"
#include "content/scenes/PlayScene.h"
#include "engine/animation/Animator.h"
#include "engine/base/Enum.h"
#include "engine/render/Font.h"
#include "engine/scene/Template.h"
#include "game/combat/effects/HitEffects.h"
#include "game/frontend/DangerIndicator.h"
#include "game/frontend/InGameLogManager.h"
#include "game/frontend/UIDescriptor.h"
#include "game/frontend/hud/PlayerInfoDisplays.h"
#include "game/frontend/hud/QuestTaskLine.h"
#include "game/player/stats/CharacterStatDisplay.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float BesideMap = 350;
constexpr Color Outline = Color::Hex(0x0b0f1e, 0.85f);
constexpr Color Plate = theme::Inset.WithAlpha(0.55f);

/// One flash of a group's alpha at the trigger "Blink". A flash runs to its end before the next begins.
AnimationGraphPtr BlinkGraph() {
    const auto fade = [](const char* name, std::vector<Keyframe<float>> alpha) {
        const float length = alpha.back().Time;
        return std::make_shared<AnimationClip>(
            AnimationClip{.Name = name, .Length = length, .Tracks = {{.Target = "", .Value = std::move(alpha)}}});
    };
    const AnimationState dark{.Name = "Dark",
                              .Clips = {{fade("Dark", {{0, 0}, {1, 0}})}},
                              .Transitions = {{.To = "Flash", .When = {when::Set("Blink")}, .Fade = 0}}};
    const AnimationState flash{.Name = "Flash",
                               .Clips = {{fade("Flash", {{0, 0}, {0.08f, 0.75f}, {0.45f, 0}})}},
                               .Transitions = {{.To = "Dark", .Fade = 0, .ExitTime = 1}}};
    return std::make_shared<AnimationGraph>(
        AnimationGraph{{{"Blink", AnimationParameter::Kind::Trigger}}, {{{dark, flash}}}});
}

Ref<ui::Text> AddOutlined(Ref<Node> parent, std::string name, const Area& area, const TextStyle& style) {
    const auto label = AddLabel(parent, std::move(name), area, {}, style);
    label->Outline = Outline;
    return label;
}

void AddStatBar(Ref<Node> main, std::string name, const char* icon, float top, float height, Color color) {
    AddPicture(main, name + "Icon", At(anchor::TopLeft, {BesideMap, -top + (38 - height) / 2}, {38, 38}),
               Font::Icon(icon), color);
    const Ref<Node> gauge =
        AddGauge(main, std::move(name), At(anchor::TopLeft, {BesideMap + 48, -top}, {380, height}), color)->GetNode();
    const auto flash = MakeCard(AddArea(gauge, "Blink"), colors::White);
    flash->BorderScale = 0.4f;
    flash->TakesPointers = false;
    flash->GetNode()->Add<ui::Group>()->Alpha = 0;
    gauge->Add<StatBar>()->BlinkingAnimator = flash->GetNode()->Add<Animator>(BlinkGraph());
}

void AddValue(Ref<ui::Text> label, PlayerInfoType value) {
    const auto display = label->GetNode()->Add<PlayerIntInfoDisplay>();
    display->InfoType = value;
    display->TextLink = label;
}

void AddExperience(Ref<Node> main) {
    const Ref<Node> badge =
        AddPicture(main, "LevelBadge", At(anchor::TopLeft, {BesideMap, -114}, {38, 38}), DiscSprite(), theme::Accent)
            ->GetNode();
    AddValue(AddLabel(badge, "Level", Inset(), {}, {.Size = 28, .Bold = true}), PlayerInfoType::LvL);

    const auto gauge =
        AddGauge(main, "ExperienceBar", At(anchor::TopLeft, {BesideMap + 48, -126}, {240, 14}), theme::Accent);
    const auto display = gauge->GetNode()->Add<PlayerExperienceDisplay>();
    display->SliderLink = gauge;
    display->TextLink = AddOutlined(main, "Experience", At(anchor::TopLeft, {BesideMap + 298, -117}, {220, 34}),
                                    {.Size = 28, .Horizontal = ui::Align::Start});
}

void AddPurse(Ref<Node> main, PlayerInfoType value, const char* icon, Color color, float right, float width) {
    const auto plate =
        MakeCard(AddArea(main, EnumName(value), At(anchor::TopRight, {-right, -42}, {width, 60})), Plate);
    plate->TakesPointers = false;
    AddPicture(plate->GetNode(), "Icon", At(anchor::Left, {14, 0}, {40, 40}), Font::Icon(icon), color);
    AddValue(AddLabel(plate->GetNode(), "Value", Inset(60, 0, 18, 0), {},
                      {.Size = 34, .Horizontal = ui::Align::End, .Bold = true}),
             value);
}

/// Blank until the player has a VIP level.
void AddVipBadge(Ref<Node> main) {
    const auto badge = AddPicture(main, "VipBadge", At(anchor::TopRight, {-570, -38}, {68, 68}),
                                  PaintedSprite("NoVipBadge", 4, 4, [](Painter&) {}));
    badge->GetNode()->Add<PlayerVipLevelDisplay>()->ImageLink = badge;
}

void AddCrosshair(Ref<Node> main) {
    const Area middle = At(anchor::Center, {}, {34, 34});
    AddArea(main, "CrosshairStart", middle);
    AddPicture(main, "Crosshair", middle, Font::Icon("crosshairs"));
}

Ref<ui::Text> FeedLineTemplate() {
    return Template("FeedLine",
                    [](Ref<Node> root) {
                        SetArea(root, At(anchor::TopRight, {}, {720, 44}));
                        const auto text = root->Add<ui::Text>();
                        text->FontSize = 34;
                        text->Face = Typeface::Bold;
                        text->Horizontal = ui::Align::End;
                        text->Outline = Outline;
                    })
        ->Get<ui::Text>();
}

/// On the right, under the weapon and the quest's task, where the top middle's banners and clocks leave it be; it ends
/// short of the edge, where the metro's button heads the column of buttons at a station's door.
void AddFeed(const PlayScene& scene, Ref<Node> main) {
    constexpr float ClearOfTheColumn = 160;  ///< From the right edge, past the widest button of that column.
    const auto feed = scene.AddManager<InGameLogManager>("InGameLogManager");
    feed->TextSample = FeedLineTemplate();
    feed->InGameLogPanel = AddArea(main, "Feed", At(anchor::TopRight, {-ClearOfTheColumn, -440}, {720, 150}));
    feed->InGameLogPanel->Add<ui::ListLayout>()->Across = ui::Align::End;
    feed->StartTextPosition = AddArea(main, "FeedStart", At(anchor::TopRight, {}, {}))->Get<ui::Rect>();
}

void AddDangerBanner(const PlayScene& scene, Ref<Node> main) {
    const auto danger = scene.AddManager<DangerIndicator>("DangerIndicator");
    // High enough to leave the arrow over the hero's head in the clear; elsewhere than in the arena, below the quest's
    // clock and the running power-ups, and clear of the quest's task and the feed on the right. It keeps its height
    // from the top on a squarer screen too, where the feed, which hangs from the top, would meet it lower down.
    const bool arena = scene.Kind == PlayScene::Variant::Arena;
    const Area place = arena ? At(anchor::Top, {0, -200}, {720, 80}) : At(anchor::Top, {0, -234}, {720, 72});
    const auto banner = MakeCard(AddArea(main, "DangerBanner", place), theme::Bad);
    banner->TakesPointers = false;
    danger->Panel = banner->GetNode();
    danger->Text = AddOutlined(danger->Panel, "Text", Inset(), {.Size = 44, .Bold = true});
    danger->OnePulseTime = 0.5f;
    danger->MinAlpha = 0.25f;
    danger->MaxAlpha = 0.85f;
}

/// Under the weapon, clear of the arrow over the hero and of the feed.
void AddQuestTask(const PlayScene& scene, Ref<Node> main) {
    const auto line = scene.AddManager<QuestTaskLine>("QuestTaskLine");
    line->TaskText =
        AddOutlined(main, "QuestTask", At(anchor::TopRight, {-30, -310}, {600, 120}),
                    {.Size = 32, .Horizontal = ui::Align::End, .Bold = true, .Vertical = ui::Align::Start});
}

void AddTooltip(Ref<Node> main) {
    const auto tooltip = AddArea(main, "Tooltip", At(anchor::Center, {}, {420, 130}))->Add<UIDescriptor>();
    const auto box = MakeCard(AddArea(tooltip->GetNode(), "Box"));
    box->TakesPointers = false;
    tooltip->Container = box->GetNode();
    tooltip->DescriptionText = AddLabel(tooltip->Container, "Text", Inset(16), {}, {.Size = 28});
    tooltip->Container->SetActive(false);
}

constexpr Vec2 CueSize{330, 130};
constexpr float ClearOfButtons = 480;  ///< From the right edge to the card's, clear of the thumb's arcs of buttons.

// Canvas units from the crosshair: clear of the hero, of the banners at the top and of the controls at the bottom.
constexpr Vec2 HitMarkReach{560, 190};
constexpr float HitMarkBehind = 470;
constexpr float HitMarkSize = 180;
constexpr float HitFadeTime = 1.5f;  // Seconds.

/// Red chevrons round the crosshair that point to whoever hits the hero, even from behind or out of view.
void AddHitMarks(Ref<Node> hud) {
    const Ref<Node> node = AddArea(hud, "HitSplash");
    const auto splash = node->Add<BloodScreenSplash>();
    splash->FadeoutTimer = HitFadeTime;
    struct Mark {
        BloodScreenSplash::Side Side;
        const char* Name;
        const char* Icon;
        Vec2 Offset;
    };
    for (const auto& [side, name, icon, offset] :
         {Mark{BloodScreenSplash::Ahead, "Ahead", "chevron-double-up", {0, HitMarkReach.y}},
          Mark{BloodScreenSplash::Behind, "Behind", "chevron-double-down", {0, -HitMarkBehind}},
          Mark{BloodScreenSplash::Left, "Left", "chevron-double-left", {-HitMarkReach.x, 0}},
          Mark{BloodScreenSplash::Right, "Right", "chevron-double-right", {HitMarkReach.x, 0}}}) {
        const auto mark =
            AddPicture(node, name, At(anchor::Center, offset, Vec2(HitMarkSize)), Font::Icon(icon), theme::Bad);
        mark->GetNode()->SetActive(false);
        splash->Marks[side] = mark;
    }
}

}  // namespace

Ref<BehindCue> AddBehindCue(Ref<Node> hud, std::string name) {
    // Level with the hero's middle. On the left that lies between the buttons under the map and the stick; on the
    // right every panel has its buttons there, up to the way out, so that card stands inside the outermost of them.
    const auto cue = AddArea(hud, std::move(name))->Add<BehindCue>();
    for (const bool left : {true, false}) {
        const Area place =
            left ? At(anchor::Left, {40, -110}, CueSize) : At(anchor::Right, {-ClearOfButtons, -110}, CueSize);
        const auto card = MakeCard(AddArea(cue->GetNode(), left ? "Left" : "Right", place), theme::Shade);
        card->TakesPointers = false;
        AddPicture(card->GetNode(), "Icon",
                   At(left ? anchor::Left : anchor::Right, {left ? 12.0f : -12.0f, 0}, {96, 96}),
                   Font::Icon(left ? "rotate-left" : "rotate-right"), theme::Highlight);
        const auto text =
            AddOutlined(card->GetNode(), "Text", left ? Inset(110, 8, 12, 8) : Inset(12, 8, 110, 8),
                        {.Size = 36, .Horizontal = left ? ui::Align::Start : ui::Align::End, .Bold = true});
        // A player who skipped the training may not know that the view turns by a drag, with a finger or the mouse.
        ShowKeyCap(card->GetNode(), "Drag to turn");
        (left ? cue->LeftText : cue->RightText) = text;
        (left ? cue->Left : cue->Right) = card->GetNode();
        card->GetNode()->SetActive(false);
    }
    return cue;
}

void AddStatusDisplay(const PlayScene& scene) {
    const Ref<Node> main = AddArea(scene.Hud, "Main");
    AddStatBar(main, "HealthBar", "heart", 34, 30, theme::Bad);
    AddStatBar(main, "StaminaBar", "flash", 78, 22, theme::Highlight);
    AddExperience(main);
    AddPurse(main, PlayerInfoType::Money, "cash", theme::Good, 320, 240);
    AddPurse(main, PlayerInfoType::Gems, "diamond", Color::Hex(0x6fe3ff), 136, 170);
    AddVipBadge(main);
    AddCrosshair(main);
    AddFeed(scene, main);
    AddDangerBanner(scene, main);
    // A level says what to do in its own words.
    if (scene.Kind == PlayScene::Variant::City || scene.Kind == PlayScene::Variant::Training) AddQuestTask(scene, main);
    AddTooltip(main);
    AddHitMarks(scene.Hud);
}

}  // namespace content
