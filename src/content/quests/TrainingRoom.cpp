#include <algorithm>
#include <map>
#include <memory>

#include "content/city/City.h"
#include "content/interface/Dialogs.h"
#include "content/interface/kit/Widgets.h"
#include "content/items/Catalogue.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/quests/Missions.h"
#include "content/quests/QuestWriter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/screen/ShopElement.h"
#include "game/world/DontGoTrowBuilding.h"
#include "game/world/GameEventManager.h"
#include "game/world/training/ClickableReverse.h"
#include "game/world/training/TrainingBase.h"
#include "game/world/training/TrainingFlowManager.h"
#include "game/world/training/TrainingManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr Vec2 YardSize{24, 64};
constexpr float WallHeight = 7;
constexpr Vec3 Start{0, 0, -24};
constexpr Vec3 BeaconStart{0, 0, -6};  ///< Where the quest's beacon stands, unless the hero has gone past it.

void AddBlock(Ref<Node> room, MeshBuilder& looks, Vec3 foot, Vec3 size, Color color,
              int layer = layers::SimpleStaticObject) {
    const Ref<Node> node = room->AddChild("Block", foot + axis::Up * (size.y / 2));
    node->SetLayer(layer);
    node->Add<BoxCollider>(size);
    looks.Paint(color).BevelBox(node->LocalPosition(), size, 0.06f);
}

void AddWalls(Ref<Node> room, MeshBuilder& looks) {
    for (const float side : {-1, 1}) {
        AddBlock(room, looks, {side * (YardSize.x / 2 + 1), 0, 0}, {2, WallHeight, YardSize.y + 4}, palette::Plaster);
        AddBlock(room, looks, {0, 0, side * (YardSize.y / 2 + 1)}, {YardSize.x, WallHeight, 2}, palette::Plaster);
        looks.Paint(palette::Blue)
            .Box({side * YardSize.x / 2, 0.9f, 0}, {0.2f, 1.8f, YardSize.y})
            .Box({0, 0.9f, side * YardSize.y / 2}, {YardSize.x, 1.8f, 0.2f});
        for (float z = -28; z < YardSize.y / 2; z += 8) {
            looks.Paint(palette::Navy).Box({side * YardSize.x / 2, WallHeight / 2, z}, {0.8f, WallHeight + 0.3f, 0.8f});
            looks.Paint(side * z > 0 ? palette::Red : palette::Amber)
                .Box({side * YardSize.x / 2, 4.6f, z + 4}, {0.2f, 2.8f, 1.6f});
        }
    }
    // Above the walls, unseen, so that even a flying hero stays in.
    const Ref<Node> lid = room->AddChild("Lid", {0, WallHeight + 1, 0});
    lid->SetLayer(layers::Uncast);
    lid->Add<BoxCollider>(Vec3(YardSize.x + 4, 2, YardSize.y + 4));
}

Ref<TrainingBase> Explain(Ref<TrainingBase> training, Ref<Node> element, std::string text) {
    training->TrainingName = training->GetNode()->Name();
    training->ObjectForActive = element;
    training->ObjectDescription = std::move(text);
    training->AdditionalPointerScalling = 0.15f;
    training->GetNode()->SetActive(false);
    return training;
}

/// Returns the lesson that points the player at the quest's beacon.
Ref<TrainingBase> AddLessons(const PlayScene& scene, Ref<TrainingManager> manager) {
    Ref<TrainingBase> beaconLesson;
    const Ref<Node> controls = scene.Hud->FindDescendant("OnGroundControls");
    // The part, where given, is what the frame goes round: the stick's wide touch area has no edge to be seen.
    const auto practice = [&](const char* control, TrainingInput::TestAxis axis, std::string text,
                              const char* part = nullptr) {
        const auto lesson = manager->GetNode()->AddChild(control)->Add<TrainingInput>();
        lesson->TestableAxis = {std::move(axis)};
        const Ref<Node> shown = controls->FindDescendant(control);
        manager->StartTrainings.push_back(Explain(lesson, part ? shown->Find(part) : shown, std::move(text)));
    };
    const auto point = [&](const char* element, std::string text) {
        manager->StartTrainings.push_back(Explain(manager->GetNode()->AddChild(element)->Add<TrainingBase>(),
                                                  scene.Hud->FindDescendant(element), std::move(text)));
    };
    point("HealthBar",
          "This is your health. The bar below it is your stamina, which sprinting, jumping and powers use up.");
    practice("MoveStick", {.AxisName = "Vertical", .CanBeNegative = true},
             "Drag the stick, or hold W, to run. Drag anywhere else, with a second finger or the right mouse "
             "button, to look around.",
             "Base");
    // One frame of a press is enough: a quick tap of the key may last no longer, and the hero jumps on it.
    practice("JumpButton", {.AxisName = "Jump", .HoldTime = 0.01f, .IsButton = true}, "Press this, or Space, to jump.");
    practice("FireButton", {.AxisName = "Fire", .HoldTime = 0.6f, .IsButton = true},
             "Hold this, or the left mouse button, to fight.");
    point("QuestsButton", "Quests wait in pink beacons. Walk into the one ahead, then follow the arrow.");
    beaconLesson = manager->StartTrainings.back();

    // Its button only appears once the robot form is on.
    manager->OnActiveTrainings = {Explain(manager->GetNode()->AddChild("Transformation")->Add<TrainingBase>(),
                                          controls->FindDescendant("Transformation"),
                                          "As a robot, press this, or G, to turn into a car and back.")};
    return beaconLesson;
}

/// It waits in the shop's screen, and so joins the queue only once the shop has opened.
void AddPurseLesson(const PlayScene& scene) {
    const Ref<Node> bar = scene.Canvas->FindDescendant("CloseShopButton")->Parent();
    const auto lesson = bar->AddChild("PurseLesson")->Add<TrainingOffSceneObject>();
    lesson->TrainingName = lesson->GetNode()->Name();
    lesson->ObjectForActive = bar->Find("Money");
    lesson->ObjectDescription = "Your money and gems. Quests and finds pay into them; the plus buttons get you more.";
    lesson->AdditionalPointerScalling = 0.15f;
}

SpritePtr OutlineSprite() {
    const auto paint = [](Painter& p) { p.Frame({{}, p.Size()}, 28, 7, theme::Highlight); };
    return PaintedSprite("Outline", 96, 96, paint, Vec4(32));
}

Ref<Node> AddOutline(Ref<Node> parent) {
    const auto outline = AddPicture(parent, "Outline", Inset(), OutlineSprite());
    outline->Type = ui::Image::Style::Sliced;
    outline->KeepsAspect = false;
    return outline->GetNode();
}

/// A tap on the panel ends the lesson only if it began on that lesson. A finger that held the control of the lesson
/// before, which the panel passed on, lifts on the next one, which the player has not read yet.
void AddTapToContinue(Ref<Node> panel, Ref<TrainingManager> manager) {
    const auto relay = panel->Add<ui::EventRelay>();
    const auto pressedDuring = std::make_shared<std::map<int, Ref<TrainingBase>>>();
    relay->Down.Subscribe([manager, pressedDuring](const ui::Pointer& pointer) {
        (*pressedDuring)[pointer.Id] = manager->CurrentTraining();
    });
    relay->Clicked.Subscribe([manager, pressedDuring](const ui::Pointer& pointer) {
        const auto press = pressedDuring->find(pointer.Id);
        if (press == pressedDuring->end()) return;
        const bool began = press->second == manager->CurrentTraining();
        pressedDuring->erase(press);
        if (began) manager->ClickOnBlockerPanel();
    });
}

/// The room offers its quest once the lessons that open it are over or skipped, its beacon ahead of the hero. Those
/// that ask the player to act keep play going, and one who ran on through them met the beacon, and its dialog, in the
/// middle of a lesson, whose control the dialog then hid; the lessons after it were lost.
class QuestAfterLessons final : public Component {
public:
    Ref<TrainingManager> Lessons;
    Ref<TrainingBase> BeaconLesson;  ///< It tells the player to walk into the beacon ahead, which must then be there.
    Ref<GameEventManager> Hub;

    void OnFrame() override {
        if (offered) return;
        begun = begun || Lessons->Busy();
        const bool over = Lessons->TrainingOff() || (begun && !Lessons->Busy());
        if (!over && Lessons->CurrentTraining() != BeaconLesson) return;
        offered = true;
        Hub->SerializedQwests = TrainingQuest(AheadOfTheHero());
        Hub->DefferedQuestInit();
    }

private:
    static Vec3 AheadOfTheHero() {
        constexpr float Ahead = 8;      // Metres.
        constexpr float Farthest = 24;  // Its z, short of the far wall.
        const auto interactions = PlayerInteractionsManager::Instance();
        const Ref<Player> hero = interactions ? interactions->Player() : nullptr;
        const float z = hero ? hero->GetNode()->Position().z + Ahead : BeaconStart.z;
        return {BeaconStart.x, BeaconStart.y, std::clamp(z, BeaconStart.z, Farthest)};
    }

    bool begun = false;  ///< The lessons have been queued.
    bool offered = false;
};

/// The lesson's card stands on the half of the screen away from what the lesson explains. One explained at the top, as
/// the quests' button, leaves the middle of the screen to the street, where its text sends the player on to a beacon
/// ahead that the card would otherwise hide.
class CardAwayFromTheLesson final : public Component {
public:
    Ref<TrainingManager> Lessons;
    Ref<Node> Card;

    static Area AtTheTop() { return At(anchor::Top, {0, -350}, {900, 350}); }
    /// Above the row of controls along the bottom, whose edges and key caps would peek out from under it.
    static Area AtTheBottom() { return At(anchor::Bottom, {0, 140}, {900, 350}); }

    /// The panel shows as each lesson begins.
    void OnEnable() override {
        const Ref<TrainingBase> lesson = Lessons->CurrentTraining();
        const Ref<Node> explained = lesson ? lesson->ObjectForActive : nullptr;
        const bool explainsTheTop =
            explained && explained->Get<ui::Rect>()->ScreenRect().Center().y > Platform::ScreenSize().y / 2;
        SetArea(Card, explainsTheTop ? AtTheBottom() : AtTheTop());
    }
};

void AddTrainingPanel(const PlayScene& scene, Ref<TrainingManager> manager) {
    const Ref<Node> panel =
        AddSheet(AddCanvas(scene.Canvas->Parent(), "Training", 4), "TrainingPanel", theme::Shade.WithAlpha(0.3f))
            ->GetNode();
    manager->TrainingPanel = panel;
    panel->SetActive(false);
    panel->Add<ClickableReverse>();
    AddTapToContinue(panel, manager);

    const Ref<Node> outline = AddOutline(panel);
    const auto likeness = AddPicture(panel, "Likeness", Inset(), {}, colors::White.WithAlpha(0.2f));
    manager->Pointers = {likeness->GetNode()->Get<ui::Rect>(), outline->Get<ui::Rect>()};

    // Below the hints and the quest's clock at the top, which a lesson may come with. The prompt has a line of its
    // own, so that the buttons below it are wide enough to keep their captions clear of their key caps, which grow on
    // a small screen.
    const Ref<Node> card = AddCard(panel, "Card", CardAwayFromTheLesson::AtTheTop());
    const auto placing = panel->Add<CardAwayFromTheLesson>();
    placing->Lessons = manager;
    placing->Card = card;
    manager->MessageText = AddLabel(card, "Message", Inset(36, 20, 36, 166), "", {.Size = 38});
    manager->ToContinueMessageText = AddLabel(card, "Prompt", At(anchor::Bottom, {0, 110}, {840, 50}), "",
                                              {.Size = 30, .Tint = theme::Highlight, .Bold = true});
    const Vec2 buttonSize{380, 76};  // 32 pixels high at 800 x 600, to be hit.
    const auto skip =
        AddButton(card, "SkipTrainingButton", At(anchor::BottomLeft, {26, 26}, buttonSize), "Skip all", theme::Plain);
    // The back key does nothing else while a lesson runs, and a player expects it to leave the lessons.
    BindKeys(skip->GetNode(), {Key::Escape});
    skip->Clicked.Subscribe(manager, &TrainingManager::SkipTraining);
    const auto next = AddButton(card, "NextTrainingButton", At(anchor::BottomRight, {-26, 26}, buttonSize), "Next");
    BindKeys(next->GetNode(), {Key::Enter});
    next->Clicked.Subscribe(manager, &TrainingManager::CompleteThisTraining);
}

/// What the flow sets to make a button blink.
constexpr char BlinkSwitch[] = "NewTransformer!";

/// A frame on the button, which blinks while its animator is told to.
Ref<Animator> AddBlinker(Ref<Node> button) {
    constexpr const char* Blinks = BlinkSwitch;
    constexpr float Period = 0.8f;  // Seconds.
    const auto clip = [&](float peak) {
        return std::make_shared<AnimationClip>(
            AnimationClip{.Name = "Blink",
                          .Length = Period,
                          .Loops = true,
                          .Tracks = {{.Target = "", .Value = {{0, 0}, {Period / 2, peak}, {Period, 0}}}}});
    };
    const Ref<Node> frame = AddOutline(button);
    frame->Add<ui::Group>()->Alpha = 0;
    const auto blinker = frame->Add<Animator>(std::make_shared<AnimationGraph>(AnimationGraph{
        .Parameters = {{Blinks, AnimationParameter::Kind::Bool, 0}},
        .Layers = {
            {.States = {{.Name = "Off", .Clips = {{clip(0)}}, .Transitions = {{"On", {when::Set(Blinks)}, 0}}},
                        {.Name = "On", .Clips = {{clip(1)}}, .Transitions = {{"Off", {when::Clear(Blinks)}, 0}}}}}}}));
    blinker->UsesRealTime = true;
    return blinker;
}

/// A line on the screen that waits for its trigger.
Ref<TriggerByEvent> AddHint(const PlayScene& scene, Ref<TrainingFlowManager> flow, std::string text) {
    const auto label = AddLabel(scene.Hud, "Hint", At(anchor::Top, {0, -230}, {1000, 110}), std::move(text),
                                {.Size = 40, .Bold = true});
    label->Outline = colors::Black;
    const auto trigger = flow->GetNode()->AddChild("HintTrigger")->Add<TriggerByEvent>();
    trigger->ObjectToEnable = label->GetNode();
    flow->TriggersByEvent.push_back(trigger);
    return trigger;
}

Ref<Node> ShopCell(int itemId) {
    for (const auto& cell : Scenes::FindAll<ShopElement>(Inactive::Include)) {
        if (cell->GameItem && cell->GameItem->ID == itemId) return cell->GetNode();
    }
    throw Error(fmt::format("The shop does not show the item {}", itemId));
}

/// Past the hurdle the player is given the robot form, and led through the shop to put it on.
void AddShopLesson(const PlayScene& scene, Ref<TrainingFlowManager> flow, Ref<GameEventManager> hub) {
    const auto shop = Scenes::Find<ShopManager>(Inactive::Include);
    const Ref<Node> category = ShopCell(items::PowerUpsCategory);
    const Ref<Node> robot = ShopCell(items::RobotForm);
    flow->InventoryButtonAnimator = AddBlinker(scene.Hud->FindDescendant("ShopButton"));
    flow->TransformersCategoryButtonAnimator = AddBlinker(category);
    flow->TankItemButtonAnimator = AddBlinker(robot);
    flow->EquipButtonAnimator = AddBlinker(shop->Links.EquipButton);

    const auto gift = AddHint(scene, flow, "A gift waits in the shop. Follow the blinking buttons.");
    gift->PointReachTrigger = true;
    AddHint(scene, flow, "Now walk your robot form to the far wall! As a car, G stands you up.")->ItemIndex =
        items::RobotForm;

    hub->PointReached.Subscribe([=](Vec3 position, Ref<BaseTask> task) {
        if (!task->NextTask) return;
        shop->Give(ItemsManager::Find(items::RobotForm));
        flow->PointReachEvent(position, task);
        flow->ScanningEvent();
    });
    shop->ShopOpeningEvent.Subscribe([=] {
        if (shop->BoughtAlredy(items::RobotForm)) flow->OpenInventory();
    });
    // Opening the category chooses its first item, the robot itself, and a frame blinking round the chosen cell reads
    // as the choice, so the way on is the equip button at once.
    category->Get<ui::Button>()->Clicked.Subscribe([=] {
        flow->OpenTransformersCategory();
        if (const auto chosen = shop->SelectedItem(); chosen && chosen->ID == items::RobotForm) flow->SelectTankItem();
    });
    robot->Get<ui::Button>()->Clicked.Subscribe(flow, &TrainingFlowManager::SelectTankItem);
    // Once the robot is on, the way back to play is the last button to show.
    const Ref<Animator> close = AddBlinker(scene.Canvas->FindDescendant("CloseShopButton"));
    Scenes::Find<StuffManager>(Inactive::Include)->ItemEquiped.Subscribe([=](int itemId) {
        if (itemId != items::RobotForm) return;
        gift->ObjectToEnable->SetActive(false);
        flow->ItemEquipedEvent(itemId);
        close->SetBool(BlinkSwitch, true);
    });
    shop->ShopCloseningEvent.Subscribe([close] { close->SetBool(BlinkSwitch, false); });
}

}  // namespace

void AddTrainingRoom(PlayScene& scene) {
    constexpr float Mat = 4;
    const Ref<Node> room = scene.World->AddChild("TrainingRoom");
    AddDaylight(room);
    MeshBuilder looks("TrainingRoom");
    AddBlock(room, looks, {0, -2.02f, 0}, {YardSize.x + 4, 2.01f, YardSize.y + 4}, palette::Slate, layers::Terrain);
    const glm::ivec2 mats = YardSize / Mat;
    for (int i = 0; i < mats.x * mats.y; ++i) {
        const Vec2 middle = (Vec2(i % mats.x, i / mats.x) + 0.5f) * Mat - YardSize / 2.0f;
        looks.Paint((i + i / mats.x) % 2 ? palette::Sandstone : palette::Cream)
            .Panel({middle.x, 0.01f, middle.y}, axis::Up, Vec2(Mat - 0.1f));
    }
    AddWalls(room, looks);
    AddBlock(room, looks, {0, 0, 6}, {YardSize.x, 0.6f, 0.8f}, palette::Orange);
    for (const float x : {-9, 9}) {
        AddBlock(room, looks, {x, 0, -8}, {2.4f, 1.2f, 2.4f}, palette::Teal);
        AddBlock(room, looks, {x, 0, 20}, {3, 3.5f, 3}, palette::Coral);
        const Ref<Node> core = room->AddChild("InsideBlock", {x, 1.5f, 20});
        core->SetLayer(layers::Uncast);
        core->Add<BoxCollider>(Vec3(0.5f))->SetTrigger(true);
        core->Add<DontGoTrowBuilding>();
    }
    AddModel(room, "Looks", looks.Build());
    scene.HeroStart = Start;
}

void AddTrainingCourse(const PlayScene& scene) {
    const auto manager = scene.AddManager<TrainingManager>("TrainingManager");
    manager->TimeToStartTrainings = 1;
    manager->TimeBetweenTrainings = 0.4f;
    AddTrainingPanel(scene, manager);
    const Ref<TrainingBase> beaconLesson = AddLessons(scene, manager);
    AddPurseLesson(scene);

    const auto flow = scene.AddManager<TrainingFlowManager>("TrainingFlowManager");
    const auto hub = scene.Managers->GetInChildren<GameEventManager>();
    hub->SerializedQwests = QuestWriter().Text();  // Until the lessons are over.
    const auto offer = flow->GetNode()->Add<QuestAfterLessons>();
    offer->Lessons = manager;
    offer->BeaconLesson = beaconLesson;
    offer->Hub = hub;
    AddShopLesson(scene, flow, hub);
    hub->QwestCompleted.Subscribe(flow, &TrainingFlowManager::QwestResolvedEvent);
}

std::string TrainingQuest(Vec3 start) {
    QuestWriter quests;
    const auto quest = quests.Begin(
        {.Title = "First Steps",
         .Start = start,
         .Reward = {.ExperienceReward = 100, .MoneyReward = 500},
         .Opening = {{"Coach Bea",
                      "So you want to be a hero? Show me a jump first. Over the hurdle, and on to the far wall!"}}});
    quest->ShowQwestCompletePanel = false;
    quests.Reach("Jump the hurdle", {0, 0, 13});
    quests.Reach("Put on the gift, then run to the far wall", {0, 0, 28});
    return quests.Text();
}

}  // namespace content
