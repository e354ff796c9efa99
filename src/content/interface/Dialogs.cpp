/*
 * Builds the dialogs that screens share, the yes-or-no question and the waiting notice, and the
 * rows of settings: switches, sliders, volume and graphics quality. Dialogs are built hidden, with
 * their controllers on the canvas, which stays active. In a volume row the slider writes to the
 * `SoundManager`, and the switch works through a component that knows the same slider. Buttons and
 * switches are also bound to keys, so the rows can be used without a pointer.
 */
#include "content/interface/Dialogs.h"

#include "game/core/quality/QualityManager.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/menu/SoundControls.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr int DialogOrder = 50;
constexpr float RowHeight = 80;
// With rows 80 high this leaves a gap of 15.
constexpr float RowPitch = 95;
// Wide enough that each of the ad offers asks its question on one line, with no word left alone under it.
constexpr Vec2 QuestionSize{1040, 440};

void AddQuestionDialog(Ref<Node> canvas) {
    // The panel sits on the canvas and not on the sheet, so it stays active while its content is
    // hidden.
    const auto dialog = canvas->Add<UniversalYesNoPanel>();
    dialog->Content = AddSheet(canvas, "Question")->GetNode();
    const Ref<Node> card = AddCard(dialog->Content, "Card", At(anchor::Center, {}, QuestionSize));
    dialog->HeaderText = AddLabel(card, "Header", TopRow(24, 80, 40), {}, {.Size = 54, .Bold = true});
    dialog->HeaderContent = dialog->HeaderText->GetNode();
    dialog->MessageText = AddLabel(card, "Message", Inset(50, 90, 50, 150), {}, {.Size = 42});

    // The two buttons are 320 wide and centred 180 to either side, which leaves 40 between them.
    dialog->YesButton = AddButton(card, "YesButton", At(anchor::Bottom, {180, 40}, {320, 96}), "Yes", theme::Good);
    WhenPressed(dialog->YesButton, {Key::Enter}, dialog, &UniversalYesNoPanel::YesClick);
    const auto no = AddButton(card, "NoButton", At(anchor::Bottom, {-180, 40}, {320, 96}), "No", theme::Plain);
    no->Clicked.Subscribe(dialog, &UniversalYesNoPanel::NoClick);
    BindBackKey(no->GetNode());
    // Hidden last, once all its parts are built and bound.
    dialog->Content->SetActive(false);
}

void AddWaitingNotice(Ref<Node> canvas) {
    const auto notice = MakeCard(AddArea(canvas, "WaitingPanel", At(anchor::Bottom, {0, 40}, {360, 70})));
    // Presses go through the notice to whatever lies under it.
    notice->TakesPointers = false;
    AddLabel(notice->GetNode(), "Text", Inset(), "One moment...");
    notice->GetNode()->SetActive(false);
    canvas->Add<WaitingPanelController>()->PanelWaiting = notice->GetNode();
}

/// Moves the slider to the next mark of its steps, up or down.
void AddStepButton(Ref<ui::Slider> slider, std::string name, float direction, Key key, float step) {
    constexpr float Size = 56;
    constexpr float Gap = SliderEndRoom - Size;  // Room for the knob at either end.
    const bool raises = direction > 0;
    const Vec2 side = raises ? anchor::Right : anchor::Left;
    // The pivot is on the edge that faces the track, which is what makes the button grow outwards.
    const Area place{side, side, raises ? anchor::Left : anchor::Right,
                     raises ? Vec2(Gap, -Size / 2) : Vec2(-SliderEndRoom, -Size / 2),
                     raises ? Vec2(SliderEndRoom, Size / 2) : Vec2(-Gap, Size / 2)};
    const auto button = AddIconButton(slider->GetNode(), std::move(name), place, raises ? "plus" : "minus");
    // On a small screen it grows away from the track, so that a finger or the mouse can still find it.
    const auto legible = button->GetNode()->Add<ui::LegibleSize>();
    legible->Height = Size;
    legible->MinPixels = ui::LegibleSize::ButtonMinPixels;
    // Everything is captured by value, as the handler outlives this call.
    WhenPressed(button, {key}, [slider, direction, step] {
        constexpr float StepsInRange = 10;
        constexpr float Slack = 0.001f;  // Of a step: a value on a mark counts as on it.
        const float range = slider->Max() - slider->Min();
        // A step of 0 means a tenth of the range. On a slider of whole numbers it is rounded but
        // is at least 1: a range of 4 gives 0.4, which would round to 0 and never move.
        float size = step > 0 ? step : range / StepsInRange;
        if (slider->WholeNumbers) size = std::max(1.0f, std::round(size));
        const float marks = (slider->Value() - slider->Min()) / size;
        // With marks 0.1 apart, 0.25 lies at 2.5, so up goes to mark 3 and down to mark 2. A value
        // that rounding has left at 2.9999 counts as 3, so up goes to 4; without the slack that
        // press would seem to do nothing.
        const float next = direction > 0 ? std::floor(marks + Slack) + 1 : std::ceil(marks - Slack) - 1;
        slider->SetValue(slider->Min() + next * size);
    });
}

void AddVolumeRow(Ref<Node> parent, const Area& area, const std::string& caption, SoundManager::SoundType type, Key key,
                  SliderKeys steps) {
    const auto toggle = AddSwitchRow(parent, caption + "Toggle", area, caption);
    BindSwitchKey(toggle, key);
    // The toggle sits on the small track at the right of its row, so its parent is the row, and
    // the slider goes there beside it.
    const auto slider = AddSlider(toggle->GetNode()->Parent(), caption + "Slider", SliderTrack(), steps);
    slider->GetNode()->Add<SoundSliderController>()->SoundType = type;
    slider->Changed.Subscribe([type](float value) { SoundManager::Instance().SetValueByType(value, type); });

    const auto control = toggle->GetNode()->Add<SoundButtonToggle>();
    control->Type = type;
    // The switch needs the slider of its own row, so the slider is made before this.
    control->ValueSlider = slider;
    toggle->Changed.Subscribe(control, &SoundButtonToggle::ToggleAction);
}

}  // namespace

void AddSharedDialogs(Ref<Node> root) {
    const Ref<Node> canvas = AddCanvas(root, "Dialogs", DialogOrder);
    AddQuestionDialog(canvas);
    AddWaitingNotice(canvas);
}

Ref<ui::Toggle> AddSwitchRow(Ref<Node> parent, std::string name, const Area& area, std::string caption) {
    // `name` is still needed whole here; it is moved from two lines further on.
    const Ref<Node> row = AddArea(parent, name + "Row", area);
    AddLabel(row, "Caption", Inset(), std::move(caption), {.Size = 38, .Horizontal = ui::Align::Start});
    const Ref<Node> track = AddCard(row, std::move(name), At(anchor::Right, {}, {120, 60}), theme::Plain);
    const auto toggle = track->Add<ui::Toggle>();
    toggle->OnMark = AddCard(track, "On", Inset(), theme::Good);
    // The marks start as those of a switch that is off. The "On" card covers the whole track and
    // has its own knob at the right, so showing one mark and hiding the other seems to slide the
    // knob.
    toggle->OnMark->SetActive(false);
    AddPicture(toggle->OnMark, "Knob", At(anchor::Right, {-8, 0}, {46, 46}), DiscSprite());
    toggle->OffMark =
        AddPicture(track, "Off", At(anchor::Left, {8, 0}, {46, 46}), DiscSprite(), theme::DimText)->GetNode();
    return toggle;
}

void BindSwitchKey(Ref<ui::Toggle> toggle, Key key) {
    BindKeys(toggle->GetNode(), {key});
    PutKeyCapBeside(toggle->GetNode(), anchor::Right);
}

// The insets leave 220 for the caption and 150 for the switch, which is 120 wide, and beyond the
// track at either end the room for a step button.
Area SliderTrack() { return Inset(220 + SliderEndRoom, 28, 150 + SliderEndRoom, 28); }

Ref<ui::Slider> AddSlider(Ref<Node> parent, std::string name, const Area& area, SliderKeys keys, float step) {
    const auto slider = AddGauge(parent, std::move(name), area, theme::Accent);
    // A gauge just shows a value. This, the pointers on its image and the knob as its handle make
    // it a slider.
    slider->Interactable = true;
    slider->GetNode()->Get<ui::Image>()->TakesPointers = true;
    const auto knob =
        AddPicture(slider->GetNode(), "Knob",
                   {anchor::BottomLeft, anchor::TopLeft, anchor::Center, {-24, -12}, {24, 12}}, DiscSprite());
    knob->TakesPointers = true;
    slider->HandleRect = knob->GetNode()->Get<ui::Rect>();
    AddStepButton(slider, "LowerButton", -1, keys.Lower, step);
    AddStepButton(slider, "RaiseButton", 1, keys.Raise, step);
    return slider;
}

// Both rows can be on screen together, so their keys must all differ.
void AddVolumeRows(Ref<Node> parent, float top, float sideMargin) {
    AddVolumeRow(parent, TopRow(top, RowHeight, sideMargin), "Sound", SoundManager::SoundType::Sound, Key::V,
                 {Key::Y, Key::U});
    AddVolumeRow(parent, TopRow(top + RowPitch, RowHeight, sideMargin), "Music", SoundManager::SoundType::Music, Key::M,
                 {Key::J, Key::K});
}

void AddQualityRow(Ref<Node> parent, float top, float sideMargin) {
    constexpr float ButtonPitch = 188;
    const Ref<Node> row = AddArea(parent, "Graphics Row", TopRow(top, RowHeight, sideMargin));
    AddLabel(row, "Caption", Inset(), "Graphics", {.Size = 38, .Horizontal = ui::Align::Start});
    for (int index = 0; const std::string name : {"Low", "Mid", "High", "Ultra"}) {
        // The index is still that of this button here: the first stands at 220 and the fourth at
        // 220 + 3 * 188 = 784.
        const Ref<Node> node =
            AddCard(row, name + "Button", At(anchor::Left, {220 + ButtonPitch * float(index), 0}, {176, 76}));
        const auto quality = node->Add<QualityButton>();
        // The names have to follow the order of `QualityLvls`, since the level is just the index.
        // It is increased here, which is why the key below takes one off: "Low" gets level 0 and
        // the key 1.
        quality->QualityLvl = static_cast<QualityLvls>(index++);
        quality->OffStateObject = AddCard(node, "Off", Inset(), theme::Plain);
        quality->OnStateObject = AddCard(node, "On", Inset(), theme::Accent);
        // Added after both cards, so that neither covers it.
        AddLabel(node, "Caption", Inset(), name, {.Size = 34, .Bold = true});
        WhenPressed(MakeButton(node), {Key(int(Key::Digit1) + index - 1)}, quality, &QualityButton::SetQualityLvl);
    }
}

}  // namespace content
