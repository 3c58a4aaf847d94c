#include "ui/previewpane.h"

#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>

namespace zynor {

namespace {

// Where the piece starting at from ends: after the last space of its last
// eighth when there is one, so the forced break falls where a wrap could.
qsizetype PieceEnd(const QString& text, qsizetype from)
{
    const qsizetype end = from + PreviewPane::kPieceLength;
    if (end >= text.size())
        return text.size();
    const qsizetype tail = end - PreviewPane::kPieceLength / 8;
    const qsizetype space = QStringView(text).mid(tail, end - tail).lastIndexOf(QLatin1Char(' '));
    return space >= 0 ? tail + space + 1 : end;
}

} // namespace

PreviewPane::PreviewPane(QWidget* parent) : ReadOnlyPane(parent)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void PreviewPane::SetText(const QString& text)
{
    m_text = text;
    m_inPieces = text.size() > kPieceLength;
    if (!m_inPieces) {
        setPlainText(text);
        return;
    }
    QString pieces;
    pieces.reserve(text.size() + text.size() / kPieceLength + 1);
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = PieceEnd(text, from);
        if (from > 0)
            pieces += QLatin1Char('\n');
        pieces += QStringView(text).mid(from, end - from);
        from = end;
    }
    setPlainText(pieces);
}

Qt::Alignment PreviewPane::alignment() const
{
    return document()->defaultTextOption().alignment();
}

QMimeData* PreviewPane::createMimeDataFromSelection() const
{
    QMimeData* data = ReadOnlyPane::createMimeDataFromSelection();
    if (m_inPieces && data != nullptr) {
        // The pieces' breaks are the pane's, not the text's: a quotation has none.
        QString text = data->text();
        text.remove(QChar::ParagraphSeparator);
        text.remove(QLatin1Char('\n'));
        data->setText(text);
    }
    return data;
}

} // namespace zynor
