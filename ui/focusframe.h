#pragma once

class QPainter;
class QPalette;
class QRect;

namespace zynor {

// The frame that shows which control has the keyboard focus, drawn inside
// rect in the highlight colour. The flat buttons, the caret-less panes and
// the list draw it themselves, since the style shows focus on them faintly
// or not at all.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

} // namespace zynor
