/*
 * Shows dialogs one after another with time standing still, typing out each line, and imports and
 * saves dialogs as JSON. StartDialog puts a dialog into a queue whose front is the one on screen,
 * and ExitFromDialog removes it and starts the next. The showing routine and Continue talk through
 * three flags: one to cut typing short, one for a line fully shown, one to move on. Dialogs are
 * told apart by name, both in the queue and in the list.
 */
#include "game/world/dialogs/DialogManager.h"

#include "engine/base/Text.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/TarvoSerializier.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/MenuPanelManager.h"

using namespace engine;

namespace game {

namespace {

bool HasDialog(const std::vector<Dialog>& dialogs, const std::string& name) {
    return std::ranges::find(dialogs, name, &Dialog::DialogName) != dialogs.end();
}

}  // namespace

std::optional<Dialog> Dialog::FromJson(const std::string& json) {
    std::optional<Dialog> dialog;
    Guarded("Reading a dialog", [&] {
        dialog = TarvoSerializier::JSONDeserialize<Dialog>(json);
        // An empty result is turned into an exception, so it takes the same way out as text that
        // fails to parse; the caller gets nullopt.
        if (!dialog) throw Error("The text is not a dialog");
    });
    return dialog;
}

std::string Dialog::ToJson() const { return TarvoSerializier::JSONSerialize(*this); }

Ref<DialogManager> DialogManager::Instance() { return SceneInstance<DialogManager>::Require("DialogController"); }

void DialogManager::OnCreate() { SceneInstance<DialogManager>::Set(this); }

void DialogManager::StartDialog(const std::string& json) {
    if (const auto dialog = Dialog::FromJson(json)) StartDialog(*dialog);
}

void DialogManager::StartDialog(int index) {
    if (index < 0 || index >= std::ssize(Dialogs)) return Log::Error("There is no dialog number {}", index);
    StartDialog(Dialogs[index]);
}

void DialogManager::StartDialog(const Dialog& dialog) {
    if (dialog.Replics.empty()) return Log::Error("The dialog {} has no lines", dialog.DialogName);
    // A dialog that is already on screen or waiting is not queued a second time.
    if (HasDialog(dialogsStash, dialog.DialogName)) return;
    dialogsStash.push_back(dialog);
    // The shown dialog stays in the queue until it ends, so a size of 1 means that nothing else is
    // running. Later ones are started by ExitFromDialog.
    if (dialogsStash.size() == 1) StartRoutine(ShowDialog(dialog));
}

// The dialog is taken by value, because the routine outlives the caller's object and the queue
// entry may be erased.
Routine DialogManager::ShowDialog(Dialog dialog) {
    // With game time stopped, the routine waits for frames and not for seconds.
    Time::SetScale(0);
    panelBeforeDialog = MenuManager->CurrentPanel();
    MenuManager->OpenPanel(DialogPanel);
    for (const DialogReplica& line : dialog.Replics) {
        // Reset for each line, so that a press meant for the last line does not skip this one.
        finishTyping = replicaFinished = nextLeprica = false;
        ActorText->Content = line.Actor;
        co_await TypeLine(line.Replica);
        replicaFinished = true;
        while (!nextLeprica) co_await EndOfFrame();
    }
    ExitFromDialog();
}

Routine DialogManager::TypeLine(std::string line) {
    // Cutting by decoded characters keeps a letter of several bytes from being split halfway.
    const std::u32string letters = DecodeUtf8(line);
    for (std::size_t shown = 1; shown < letters.size() && !finishTyping; ++shown) {
        DialogText->Content = EncodeUtf8(letters.substr(0, shown));
        co_await EndOfFrame();
    }
    // Reached both after typing and after a skip, so the full line is on screen either way. The
    // loop stops one letter short and leaves the last to this line.
    DialogText->Content = line;
}

// The first press during typing completes the line, and the next one moves on.
void DialogManager::Continue() { (replicaFinished ? nextLeprica : finishTyping) = true; }

void DialogManager::ExitFromDialog() {
    if (dialogsStash.empty()) return;
    StopAllRoutines();
    DialogText->Content.clear();
    // The old panel comes back before the next dialog starts, because ShowDialog remembers the
    // current panel as the one to return to.
    if (panelBeforeDialog) MenuManager->OpenPanel(panelBeforeDialog);
    Time::SetScale(1);
    dialogsStash.erase(dialogsStash.begin());
    if (!dialogsStash.empty()) StartRoutine(ShowDialog(dialogsStash.front()));
    AdsManager::ShowFullscreenAd();
}

void DialogManager::ExportDialog(const std::string& json) {
    const auto dialog = json.empty() ? std::nullopt : Dialog::FromJson(json);
    if (!dialog) return;
    if (HasDialog(Dialogs, dialog->DialogName))
        return Log::Info("Dialog {} already exists in list.", dialog->DialogName);
    Dialogs.push_back(*dialog);
    Log::Info("{} added in list.", dialog->DialogName);
}

void DialogManager::SaveCheckedDialogsAsJson() {
    // The dialog is a copy, so the mark is cleared in what gets written, while a failed save
    // leaves the entry in the list still marked. Saved dialogs are removed from the list.
    std::erase_if(Dialogs, [](Dialog dialog) {
        return std::exchange(dialog.SaveDialog, false) && SaveDialog(dialog, dialog.DialogName);
    });
}

bool DialogManager::SaveDialog(const Dialog& dialog, std::string name) {
    // A separator in the name would point to another folder: "act1/intro" becomes "act1_intro".
    std::ranges::replace_if(
        name, [](char letter) { return letter == '/' || letter == '\\' || letter == '\0'; }, '_');
    bool written = false;
    Guarded("Saving a dialog", [&] {
        const auto folder = Platform::DataFolder() / "Dialogs";
        std::filesystem::create_directories(folder);
        WriteFile(folder / (name + ".json"), dialog.ToJson());
        // Set last, so an error in any step above leaves it false and the dialog stays in the
        // list.
        written = true;
    });
    return written;
}

}  // namespace game
