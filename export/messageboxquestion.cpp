#include "export/messageboxquestion.h"

#include <QMessageBox>
#include <QString>

namespace zynor {

bool MessageBoxQuestion::Ask(const std::string& text)
{
    // No is the default: Enter alone must not replace a file.
    return QMessageBox::question(m_owner, QStringLiteral("Pytanie:"), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace zynor
