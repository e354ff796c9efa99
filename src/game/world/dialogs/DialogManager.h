#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Record.h"
#include "engine/scene/Component.h"

namespace game {

class MenuPanelManager;

struct DialogReplica {
    std::string Actor{};
    std::string Replica{};
};
ENGINE_STRUCT_MEMBERS(DialogReplica, (), (Actor, Replica))

struct Dialog {
    std::string DialogName{};  ///< Dialogs of one name count as the same.
    bool SaveDialog = false;   ///< Marked for `DialogManager::SaveCheckedDialogsAsJson`.
    std::vector<DialogReplica> Replics{};

    /// Logs an error and gives none for a text that is not a dialog.
    static std::optional<Dialog> FromJson(const std::string& json);
    std::string ToJson() const;
};
ENGINE_STRUCT_MEMBERS(Dialog, (), (DialogName, SaveDialog, Replics))

/// Types dialogs out, one after another, while play stands still. Its own node stays active.
class DialogManager : public engine::Component {
public:
    std::vector<Dialog> Dialogs;  ///< Started by index.
    engine::Ref<engine::ui::Text> DialogText;
    engine::Ref<engine::ui::Text> ActorText;
    engine::Ref<engine::Animator> DialogPanel;
    engine::Ref<MenuPanelManager> MenuManager;

    /// Throws when the scene has none.
    static engine::Ref<DialogManager> Instance();

    bool IsShowing() const { return !dialogsStash.empty(); }
    /// Shows it, or queues it behind the one on screen. A bad dialog is logged and skipped.
    void StartDialog(const Dialog& dialog);
    void StartDialog(const std::string& json);
    void StartDialog(int index);
    /// A tap: completes the line, or goes on from a complete one.
    void Continue();
    void ExitFromDialog();

    // For authoring

    /// Adds a dialog to the list, unless that has one of its name.
    void ExportDialog(const std::string& json);
    /// Moves the marked dialogs from the list into files.
    void SaveCheckedDialogsAsJson();
    /// Writes "Dialogs/<name>.json" in the data folder, and tells whether that worked.
    static bool SaveDialog(const Dialog& dialog, std::string name);

    void OnCreate() override;

private:
    engine::Routine ShowDialog(Dialog dialog);
    engine::Routine TypeLine(std::string line);

    std::vector<Dialog> dialogsStash;  ///< The first is on screen.
    engine::Ref<engine::Animator> panelBeforeDialog;
    bool finishTyping = false;
    bool replicaFinished = false;
    bool nextLeprica = false;
};

}  // namespace game
