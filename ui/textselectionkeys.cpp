#include "ui/textselectionkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zynor {

namespace {

bool IsTextField(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) != nullptr || qobject_cast<const QPlainTextEdit*>(object) != nullptr;
}

bool HasSelectedText(const QObject* object)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(object))
        return edit->hasSelectedText();
    if (const auto* pane = qobject_cast<const QPlainTextEdit*>(object))
        return pane->textCursor().hasSelection();
    return false;
}

} // namespace

TextSelectionKeys::TextSelectionKeys(QObject& owner, std::initializer_list<QWidget*> widgets) : QObject(&owner)
{
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

// An accepted shortcut override hands the key to the widget; an ignored one
// lets the window's shortcuts have it.
bool TextSelectionKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        key->setAccepted(HasSelectedText(watched));
        return true;
    }
    if (key->matches(QKeySequence::SelectAll) && IsTextField(watched)) {
        key->accept();
        return true;
    }
    return false;
}

} // namespace zynor
