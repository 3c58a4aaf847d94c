#include "ui/previewmenu.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace zynor {

namespace {

// The keys are shown in the menu; in the pane itself they reach it as they
// reach any text field, so the entries take them only while the menu is open.
QAction* MakeEntry(QMenu& menu, const char* name, const QString& caption, QKeySequence::StandardKey keys)
{
    auto* entry = new QAction(caption, &menu);
    entry->setObjectName(QLatin1String(name));
    entry->setShortcut(keys);
    entry->setShortcutContext(Qt::WidgetShortcut);
    return entry;
}

} // namespace

void AddPreviewTextEntries(QMenu& menu, QPlainTextEdit& pane)
{
    QAction* first = menu.actions().value(0);
    QAction* copy = MakeEntry(menu, "KopiujTekst1", QStringLiteral("&Kopiuj"), QKeySequence::Copy);
    QAction* selectAll = MakeEntry(menu, "ZaznaczWszystko1", QStringLiteral("&Zaznacz wszystko"),
                                   QKeySequence::SelectAll);
    menu.insertActions(first, {copy, selectAll});
    menu.insertSeparator(first);
    QObject::connect(copy, &QAction::triggered, &pane, &QPlainTextEdit::copy);
    QObject::connect(selectAll, &QAction::triggered, &pane, &QPlainTextEdit::selectAll);
    QObject::connect(&menu, &QMenu::aboutToShow, copy, [copy, &pane] { copy->setEnabled(pane.textCursor().hasSelection()); });
}

} // namespace zynor
