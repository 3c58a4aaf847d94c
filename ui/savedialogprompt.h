#pragma once

#include "export/prompts.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace zynor {

class UserPaths;

// The main window's save dialog for the HTML export, with its settings.
QFileDialog* CreateSaveDialog1(QWidget* owner);

// Asks for the export's file name with SaveDialog1 and offers the name it
// returned last time again. The dialog is made at its first use: making it
// reads the folder it opens on, which start-up need not wait for. It opens
// in the folder paths give for it, if any, as they stand at that first use.
class SaveDialogPrompt final : public SaveNamePrompt {
public:
    SaveDialogPrompt(QWidget& owner, const UserPaths& paths) : m_owner(owner), m_paths(paths) {}
    std::optional<std::string> AskSaveName() override;

private:
    QWidget& m_owner;
    const UserPaths& m_paths;
    QFileDialog* m_dialog = nullptr;
    QString m_lastName;
};

} // namespace zynor
