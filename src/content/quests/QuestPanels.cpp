/*
 * Builds the windows and panels through which the player follows quests: the list of those under
 * way, the clock, the reward sheet, the dialogs and the radio's sign. Each function creates the
 * widgets, hands them to a manager component as its fields and subscribes that manager to the
 * buttons, so the layout is decided here and the behaviour in the managers. `AddHudWindow` and
 * `AddLineList` are the shared pieces, which other windows can use as well.
 */
#include "content/quests/QuestPanels.h"

#include "content/interface/Dialogs.h"
#include "content/interface/Interface.h"
#include "content/kit/Painter.h"
#include "content/quests/MapMarks.h"
#include "content/quests/Missions.h"
#include "content/sounds/Music.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Layout.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/world/GameEventManager.h"
#include "game/world/dialogs/DialogManager.h"
#include "game/world/quests/QwestCompletePanel.h"
#include "game/world/quests/QwestPanelManager.h"
#include "game/world/quests/QwestTimerManager.h"
#include "game/world/sound/RadioManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

// The rows are all made up front. Only the first ten can have a digit for a key, so the eleventh
// has to be clicked.
constexpr int ListedQuests = 11;

/// Fades the group on its node in, and out again once "Open" is cleared.
AnimationGraphPtr FadeGraph() {
    const auto fade = [](float from, float to) {
        return std::make_shared<AnimationClip>(AnimationClip{
            .Name = "Fade", .Length = 0.2f, .Tracks = {{.Target = "", .Value = {{0, from}, {0.2f, to}}}}});
    };
    // Built on the first call and shared from then on. "Open" starts as 1, so the group fades in
    // without being told to; clearing it leads to "Out", which has no transition back.
    static const AnimationGraphPtr graph = std::make_shared<AnimationGraph>(AnimationGraph{
        .Parameters = {{"Open", AnimationParameter::Kind::Bool, 1}},
        .Layers = {
            {.States = {{.Name = "In", .Clips = {{fade(0, 1)}}, .Transitions = {{"Out", {when::Clear("Open")}, 0}}},
                        {"Out", {{fade(1, 0)}}}}}}});
    return graph;
}

SpritePtr RecordSprite(Color color) {
    // The border of 20 pixels is wider than the corners' radius of 16, so that the corners keep
    // their shape while a row stretches the 8 pixels left in the middle.
    return PaintedSprite(
        "QuestRecord", 48, 48,
        [color](Painter& p) {
            p.RoundedRectangle({{}, p.Size()}, 16, color);
        },
        Vec4(20));
}

/// A line's digit marks its quest; the back-space key then drops the marked one, so only its cancel button takes it.
class CancelsWhenMarked final : public Component {
public:
    Ref<QwestUIRecord> Record;

    void OnFrame() override {
        const auto events = SceneInstance<GameEventManager>::Get();
        // The row's own quest is tested first: an empty row would otherwise count as marked
        // whenever no quest is, since two null references are equal.
        const bool marked = Record->Qwest && events && Record->Qwest == events->MarkedQwest;
        // The binding and its cap change together, so that a row never shows a key that it does
        // not take. The button itself can still be clicked on an unmarked row.
        GetNode()->Get<ui::KeyBinding>()->SetEnabled(marked);
        GetNode()->Find("KeyCap")->SetActive(marked);
    }
};

// Makes one row, which is itself a button that chooses its quest, with a smaller button on it for
// giving the quest up. The row's place is read from the number of records so far, so rows have to
// be added from the top down.
void AddRecord(Ref<Node> list, Ref<QwestPanelManager> manager) {
    const Ref<Node> line = AddCard(list, "QuestRecord", At(anchor::Center, {}, {100, 96}), colors::White);
    AddLabel(line, "Status", Inset(28, 6, 290, 6), "", {.Horizontal = ui::Align::Start});
    const auto record = line->Add<QwestUIRecord>();
    const auto choose = MakeButton(line);
    // The record's own handler is subscribed ahead of the manager's, which then goes over all the
    // rows, as a choice in one row also changes how another looks.
    choose->Clicked.Subscribe(record, &QwestUIRecord::RecordClick);
    choose->Clicked.Subscribe(manager, &QwestPanelManager::ReviewRecords);
    // It says what it does in words: a cross with the back key's cap beside the panel's own close button read as
    // the way out of the list, not as giving the quest up.
    const auto cancel =
        AddButton(line, "CancelQuestButton", At(anchor::Right, {-16, 0}, {250, 64}), "Give up", theme::Bad);
    cancel->GetNode()->Find("Caption")->Get<ui::Text>()->FontSize = 30;
    SetArea(cancel->GetNode()->Find("Caption"), Inset(10, 6, 100, 6));  // Clear of its key cap, which grows.
    cancel->Clicked.Subscribe(record, &QwestUIRecord::CancelQwest);
    // After a quest is given up the manager handles the panel as if it had just been opened, so
    // that the list is filled anew.
    WhenPressed(cancel, {Key::Backspace}, manager, &QwestPanelManager::OnPanelOpen);
    cancel->GetNode()->Add<CancelsWhenMarked>()->Record = record;
    // The first record says that there are none; the digits count the lines from the top, 0 being the tenth.
    if (const int place = int(manager->Records.size()); place <= 10) {
        // The first row finds one record, the label's, and gets 1; the tenth finds ten and gets 0,
        // as 10 % 10 is 0. The eleventh finds eleven and gets no key.
        BindKeys(line, {Key(int(Key::Digit0) + place % 10)});
        SetArea(line->Find("KeyCap"), At(anchor::BottomLeft, {}, {30, 28}));  // Clear of the cancel button.
    }
    // Only now, after the place has been read: a record added sooner would shift each digit by
    // one.
    manager->Records.push_back(record);
}

void AddQuestList(const PlayScene& scene) {
    const Ref<Node> card = AddHudWindow(scene, "Quests", "flag", Shortcut::Quests, Key::J);
    const auto manager = card->Add<QwestPanelManager>();
    // The two looks of a row: the accent colour for the marked quest, the plain one for the
    // others.
    manager->markSprite = RecordSprite(theme::Accent);
    manager->defaultSprite = RecordSprite(theme::Plain);
    const Ref<Node> list = AddLineList(card, Inset(40, 140, 40, 130));
    const auto none = AddLabel(list, "NoQuests", At(anchor::Center, {}, {100, 200}),
                               "No quest is under way.\nWalk into a pink beacon to take one: the map shows them.",
                               {.Tint = theme::DimText});
    // This has to be the first record, before any row's: the digits of the rows count on it, and
    // it stands for the empty list.
    manager->Records.push_back(none->GetNode()->Add<QwestUIRecord>());
    for (int i = 0; i < ListedQuests; ++i) AddRecord(list, manager);

    const auto toggle = AddSwitchRow(card, "QuestArrowToggle", BottomRow(30, 80, 60), "Show the arrow");
    toggle->Changed.Subscribe(toggle->GetNode()->Add<QwestArrowToggle>(), &QwestArrowToggle::Toggle);
    BindSwitchKey(toggle, Key::A);
}

void AddCompletionPanel(const PlayScene& scene) {
    const Ref<Node> canvas = AddCanvas(scene.Canvas->Parent(), "Rewards", 5);
    // The component sits on the canvas and not on the sheet, so that hiding the sheet does not
    // switch off the component that has to show it.
    const auto panel = canvas->Add<QwestCompletePanel>();
    const Ref<Node> sheet = AddSheet(canvas, "MissionComplete")->GetNode();
    sheet->SetActive(false);
    panel->MissionCompletePanel = sheet;
    // On the same node as the animator below, whose fade acts on the group of its own node.
    panel->CanvasGroup = sheet->Add<ui::Group>();
    const auto fader = sheet->Add<Animator>(FadeGraph());
    // The fade must go on even when the game's time is slowed or stopped.
    fader->UsesRealTime = true;

    const Ref<Node> card = AddCard(sheet, "Card", At(anchor::Center, {}, {820, 680}));
    panel->HeaderText =
        AddLabel(card, "Header", TopRow(36, 90, 40), "", {.Size = 62, .Tint = theme::Highlight, .Bold = true});
    // Clear of the header, which ends 36 + 90 = 126 below the card's top, and of the button, which
    // reaches 44 + 96 = 140 above its foot.
    panel->ContentContainer = AddArea(card, "Lines", Inset(40, 140, 40, 160));
    panel->ContentContainer->Add<ui::ListLayout>()->Along = ui::Align::Center;
    // Lines are copied from two templates, one for text and one for a picture. Each sets only the
    // field for its own kind of content.
    panel->LineWithTextSample = Template("RewardText", [](Ref<Node> root) {
        SetArea(root, At(anchor::Center, {}, {700, 66}));
        root->Add<QwestCompleteLineContent>()->TextSample =
            AddLabel(root, "Text", Inset(), "", {.Size = 44, .Bold = true});
    });
    panel->LineWithImageSample = Template("RewardImage", [](Ref<Node> root) {
        SetArea(root, At(anchor::Center, {}, {700, 150}));
        root->Add<QwestCompleteLineContent>()->ImageSample = AddPicture(root, "Picture", Inset());
    });
    const auto close =
        AddButton(card, "CloseRewardButton", At(anchor::Bottom, {0, 44}, {360, 96}), "Continue", theme::Good);
    // Closing takes two steps on the same press: this one starts the fade, and the panel's handler
    // below does the rest.
    WhenPressed(close, {Key::Enter, Key::Escape}, [fader] { fader->SetBool("Open", false); });
    close->Clicked.Subscribe(panel, &QwestCompletePanel::HideQwestInfo);
}

}  // namespace

// The title also names the nodes: "Quests" gives "QuestsScreen" and "CloseQuestsButton". Nodes are
// looked up by such names elsewhere, so a changed title can break a search. The same key opens the
// window and closes it.
Ref<Node> AddHudWindow(const PlayScene& scene, const std::string& title, std::string_view icon, Shortcut place,
                       Key key) {
    const Ref<Animator> screen = AddScreen(scene.Canvas, title + "Screen");
    AddSheet(screen->GetNode(), "Shade");
    const Ref<Node> card = AddCard(screen->GetNode(), "Card", At(anchor::Center, {}, {1240, 900}));
    AddLabel(card, "Title", TopRow(30, 90, 140), title, {.Size = 64, .Bold = true});
    const auto close = AddIconButton(card, "Close" + title + "Button", At(anchor::TopRight, {-30, -30}, {76, 76}),
                                     "close", theme::Bad);
    BindBackKey(close->GetNode());
    PutKeyCapBeside(close->GetNode(), anchor::Left);  // Over the title's row, whose name stands in the middle.
    BindKeys(close->GetNode(), {key}, false);
    // `UIGame` is looked up at the click and not when the window is built, so it need not exist
    // before then, but it must by the time a button is pressed.
    close->Clicked.Subscribe([] { CloseScreen(*UIGame::Instance()); });

    const auto open = AddShortcut(scene, place, icon);
    WhenPressed(open, {key}, [screen] { OpenScreen(*UIGame::Instance(), screen); });
    return card;
}

Ref<Node> AddLineList(Ref<Node> card, const Area& area) {
    // The card is only the frame. Rows belong in the scroll list's content, which is why that node
    // is returned.
    const Ref<Node> lines = MakeScrollList(AddCard(card, "List", area, theme::Inset))->Content->GetNode();
    const auto layout = lines->Add<ui::ListLayout>();
    layout->Spacing = 12;
    layout->Padding = Vec2(16);
    // Rows take the column's full width, whatever width they were made with, and the column grows
    // with their number, which gives the list something to scroll.
    layout->StretchesAcross = layout->FitsContent = true;
    return lines;
}

void AddQuestPanels(const PlayScene& scene) {
    // Over the running power-ups.
    const auto timer = AddLabel(scene.Hud, "QuestTimer", At(anchor::Top, {0, -24}, {320, 100}), "",
                                {.Size = 84, .Tint = theme::Highlight, .Bold = true});
    timer->Outline = colors::Black;
    // Hidden at first. The manager is given the label itself and so need not search for an
    // inactive node.
    timer->GetNode()->SetActive(false);
    scene.AddManager<QwestTimerManager>("QwestTimerManager")->TimerText = timer;
    // A match has no quests to list.
    if (scene.Kind != PlayScene::Variant::Arena) AddQuestList(scene);
    // Added in the arena too, unlike the list.
    AddCompletionPanel(scene);
}

void AddDialogs(const PlayScene& scene) {
    const auto dialogs = scene.AddManager<DialogManager>("DialogManager");
    // The canvas must already carry its `MenuPanelManager`.
    dialogs->MenuManager = scene.Canvas->Get<MenuPanelManager>();
    dialogs->DialogPanel = AddScreen(scene.Canvas, "DialogScreen");
    const Ref<Node> sheet =
        AddSheet(dialogs->DialogPanel->GetNode(), "ContinueDialog", theme::Shade.WithAlpha(0.2f))->GetNode();
    const Ref<Node> card = AddCard(sheet, "Card", At(anchor::Bottom, {0, 60}, {1340, 280}));
    const Ref<Node> plate = AddCard(card, "Plate", At(anchor::TopLeft, {40, 34}, {420, 72}), palette::Magenta);
    dialogs->ActorText = AddLabel(plate, "Actor", Inset(16, 4, 16, 4), "", {.Size = 38, .Bold = true});
    dialogs->DialogText = AddLabel(card, "Line", Inset(50, 66, 50, 60), "",
                                   {.Size = 42, .Horizontal = ui::Align::Start, .Vertical = ui::Align::Start});
    AddLabel(card, "Hint", BottomRow(16, 40, 40), "Tap or press Enter",
             {.Size = 26, .Horizontal = ui::Align::End, .Tint = theme::DimText});
    // The button covers the whole sheet, so a tap anywhere goes on to the next line, not just one
    // on the card.
    const auto next = sheet->Add<ui::Button>();
    next->Face = dialogs->ActorText;
    next->Clicked.Subscribe(dialogs, &DialogManager::Continue);
    BindKeys(sheet, {Key::Enter, Key::Space}, false);
}

void AddRadio(const PlayScene& scene) {
    const auto radio = scene.AddManager<RadioManager>("RadioManager");
    radio->RadioPanel = AddCard(scene.Hud, "RadioPanel", At(anchor::Bottom, {0, 30}, {380, 80}));
    // The sign lies over the game, so presses on it have to reach what is beneath.
    radio->RadioPanel->Get<ui::Image>()->TakesPointers = false;
    radio->RadioPanel->SetActive(false);
    radio->RadioLogoImage = AddPicture(radio->RadioPanel, "Logo", At(anchor::Left, {10, 0}, {62, 62}));
    radio->RadioNameText = AddLabel(radio->RadioPanel, "Station", Inset(84, 6, 16, 6), "", {.Size = 36, .Bold = true});
    // Each station's logo is drawn in the style of a map mark, from its icon and tint.
    for (const Station& station : RadioStations())
        radio->RadioStations.push_back({station.Name, MapIcon(station.Icon, station.Tint), station.Tunes});
}

}  // namespace content
