#pragma once

#include "export/prompts.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace zynor {

// The main window's save dialog for the HTML export, with its settings.
QFileDialog* CreateSaveDialog1(QWidget* owner);

// Asks for the export's file name with SaveDialog1 and offers the name it
// returned last time again.
class SaveDialogPrompt final : public SaveNamePrompt {
public:
    explicit SaveDialogPrompt(QFileDialog& dialog) : m_dialog(dialog) {}
    std::optional<std::string> AskSaveName() override;

private:
    QFileDialog& m_dialog;
    QString m_lastName;
};

} // namespace zynor
