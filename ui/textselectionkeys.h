#pragma once

#include <QObject>

#include <initializer_list>

class QWidget;

namespace zynor {

// Ctrl+C and Ctrl+A in the main window. The window's copy command takes
// Ctrl+C wherever the focus is, except in a text field holding a selection:
// there Ctrl+C copies the selected text, as in every text field. Ctrl+A in a
// text field selects its whole text.
class TextSelectionKeys final : public QObject {
    Q_OBJECT
public:
    // Watches widgets (line edits, text panes and the result list) for
    // these keys; lives as long as owner.
    TextSelectionKeys(QObject& owner, std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zynor
