#pragma once

#include "ui/readonlypane.h"

#include <QString>

namespace zynor {

// The preview pane: text to read, each line centred and wrapped at the
// pane's width, breaking inside a word that does not fit.
//
// The pane lays out only the paragraphs it shows. A quotation has no line
// break, so a very long one would be one paragraph laid out whole, which
// takes seconds for megabytes; such a text is shown in pieces of
// kPieceLength characters, each starting a line of its own, and selected
// text is handed on without those breaks.
class PreviewPane final : public ReadOnlyPane {
    Q_OBJECT
public:
    static constexpr qsizetype kPieceLength = 8192;

    explicit PreviewPane(QWidget* parent = nullptr);

    // Replaces the whole text.
    void SetText(const QString& text);
    // The text as given to SetText.
    const QString& Text() const { return m_text; }
    Qt::Alignment alignment() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString m_text;
    bool m_inPieces = false;
};

} // namespace zynor
