#pragma once

class QMenu;
class QPlainTextEdit;

namespace zynor {

// The preview pane's menu offers what every text field's menu does: "&Kopiuj"
// (Ctrl+C) the selected text, only while there is one, and "&Zaznacz
// wszystko" (Ctrl+A). Adds the two entries at the top of menu, above its
// font entry; menu owns them.
void AddPreviewTextEntries(QMenu& menu, QPlainTextEdit& pane);

} // namespace zynor
