#include "ui/savedialogprompt.h"

#include "platform/userpaths.h"

#include <QDir>
#include <QFileDialog>

namespace zynor {

QFileDialog* CreateSaveDialog1(QWidget* owner)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setWindowTitle(QStringLiteral("Zapisz zaznaczone cytaty na  dysku:"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Pliki HTML (*.html)"));
    // The export appends ".html" itself and asks before replacing a file.
    dialog->setDefaultSuffix(QString());
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    return dialog;
}

std::optional<std::string> SaveDialogPrompt::AskSaveName()
{
    if (m_dialog == nullptr) {
        m_dialog = CreateSaveDialog1(&m_owner);
        if (const std::string folder = m_paths.SaveFolder(); !folder.empty())
            m_dialog->setDirectory(QString::fromStdString(folder));
    }
    if (!m_lastName.isEmpty())
        m_dialog->selectFile(m_lastName);
    if (m_dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = m_dialog->selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    m_lastName = files.front();
    return QDir::toNativeSeparators(m_lastName).toStdString();
}

} // namespace zynor
