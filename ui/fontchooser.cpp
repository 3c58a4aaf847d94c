#include "ui/fontchooser.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>

#include <utility>

namespace zynor {

namespace {

FontChooserHook& Hook()
{
    static FontChooserHook hook;
    return hook;
}

} // namespace

std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial)
{
    if (Hook())
        return Hook()(initial);
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Underline and strikeout are not offered: the group that holds them goes.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

void SetFontChooserHook(FontChooserHook hook)
{
    Hook() = std::move(hook);
}

} // namespace zynor
