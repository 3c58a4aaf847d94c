#include "platform/printers.h"

#include "core/linelist.h"
#include "platform/codec.h"
#include "platform/qtcodec.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <algorithm>
#include <array>

namespace zynor {

namespace {

// Wraps lines to the page's width with the width of each of the 256
// characters taken once from the font, so the pages of a hundred megabytes
// are counted (the wait window's maximum) in a fraction of a second before
// the first is drawn. The drawing font has kerning off, so a piece is as wide
// as its characters together.
class LineWrapper final {
public:
    LineWrapper(const QFontMetricsF& metrics, qreal width) : m_width(width)
    {
        for (int byte = 0; byte < 256; ++byte)
            m_advance[byte] = metrics.horizontalAdvance(QChar(Cp1250ToUnicode(static_cast<unsigned char>(byte))));
    }

    // Calls onPiece(piece) for each piece of the line that fits the width,
    // broken at the last space that fits (the space itself dropped), or where
    // it must in a word wider than the page. An empty line is one empty piece.
    template <class OnPiece>
    void Wrap(std::string_view line, OnPiece&& onPiece) const
    {
        std::size_t start = 0;
        do {
            qreal width = 0;
            std::size_t end = start;
            std::size_t space = std::string_view::npos;
            while (end < line.size()) {
                const qreal wider = width + m_advance[static_cast<unsigned char>(line[end])];
                if (wider > m_width && end > start)
                    break;
                width = wider;
                if (line[end] == ' ')
                    space = end;
                ++end;
            }
            if (end < line.size() && line[end] != ' ' && space != std::string_view::npos && space > start)
                end = space;
            onPiece(line.substr(start, end - start));
            start = end < line.size() && line[end] == ' ' ? end + 1 : end;
        } while (start < line.size());
    }

private:
    std::array<qreal, 256> m_advance{};
    qreal m_width;
};

} // namespace

void PrintTextFile(QPrinter& printer, const std::string& path, ProgressSink& progress, MessagePump& pump)
{
    const TextBuffer text = ReadWholeFileBuffer(path);
    QFont font = QGuiApplication::font();
    font.setKerning(false);
    const QFontMetricsF metrics(font, &printer);
    const QSizeF area = printer.pageRect(QPrinter::DevicePixel).size();
    const qreal lineHeight = metrics.lineSpacing();
    const std::size_t perPage = std::max<std::size_t>(1, static_cast<std::size_t>(area.height() / lineHeight));
    const LineWrapper wrapper(metrics, area.width());

    std::size_t pieces = 0;
    ForEachLine(
        text.View(),
        [&](std::size_t offset, std::size_t length) {
            pump.Pump();
            wrapper.Wrap(text.View().substr(offset, length), [&pieces](std::string_view) { ++pieces; });
        },
        NulByte::InLine);
    const std::size_t pages = std::max<std::size_t>(1, (pieces + perPage - 1) / perPage);

    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.setFont(font);
    progress.Open(pages);
    std::size_t row = 0;
    ForEachLine(
        text.View(),
        [&](std::size_t offset, std::size_t length) {
            pump.Pump();
            wrapper.Wrap(text.View().substr(offset, length), [&](std::string_view piece) {
                if (row == perPage) {
                    printer.newPage();
                    progress.Advance();
                    row = 0;
                }
                painter.drawText(QPointF(0, static_cast<qreal>(row) * lineHeight + metrics.ascent()),
                                 FromCp1250(piece));
                ++row;
            });
        },
        NulByte::InLine);
    painter.end();
    progress.Advance();
    progress.Close();
}

bool DefaultTextPrinter::HasPrinter() const
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

void DefaultTextPrinter::PrintFile(const std::string& path, ProgressSink& progress, MessagePump& pump)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Zynor.txt"));
    PrintTextFile(printer, path, progress, pump);
}

} // namespace zynor
