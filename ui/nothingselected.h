#pragma once

class QWidget;

namespace zynor {

class RowSource;

// The print and the save of the selected rows with no row selected: rather
// than a print or a page holding no quotation, the user learns why nothing
// came of it. True when rows has a selected row; otherwise shows "Nie
// zaznaczono żadnego cytatu." over owner and returns false.
bool SelectedOrSaid(QWidget* owner, const RowSource& rows);

} // namespace zynor
