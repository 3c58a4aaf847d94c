#pragma once

#include <QFont>

#include <optional>

class QWidget;

namespace zynor {

// The font dialog of the main window: face, size and style, no effects group.
// Returns the chosen font, or nothing when the user cancels.
std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial);

// Lets the user choose target's font in the dialog of the desktop services
// (that one, in the program), opened over parent at
// the font shown; the dialog has no colour control, so the colour stays as
// it was.
void ChangeFont(QWidget* parent, QWidget& target);

} // namespace zynor
