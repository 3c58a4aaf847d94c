#include "platform/clipboard.h"

#include "core/error.h"
#include "platform/qtcodec.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <memory>

namespace zynor {

void SetClipboardCp1250(const std::string& bytes)
{
    QClipboard* const clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                      ? QGuiApplication::clipboard()
                                      : nullptr;
    if (clipboard == nullptr)
        ThrowCannotOpenClipboard();

    auto data = std::make_unique<QMimeData>();
    data->setData(kCp1250TextMime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(FromCp1250(bytes));
    // The clipboard takes ownership and drops whatever it held before.
    clipboard->setMimeData(data.release());
}

} // namespace zynor
