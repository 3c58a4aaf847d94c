#pragma once

#include "export/prompts.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace zynor {

// The main window's save dialog for the HTML export, with its settings.
QFileDialog* CreateSaveDialog1(QWidget* owner);

// Asks for the export's file name with SaveDialog1 and offers the name it
// returned last time again. The dialog is made at its first use: making it
// reads the folder it opens on, which start-up need not wait for.
class SaveDialogPrompt final : public SaveNamePrompt {
public:
    explicit SaveDialogPrompt(QWidget& owner) : m_owner(owner) {}
    std::optional<std::string> AskSaveName() override;

private:
    QWidget& m_owner;
    QFileDialog* m_dialog = nullptr;
    QString m_lastName;
};

} // namespace zynor
