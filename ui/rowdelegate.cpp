#include "ui/rowdelegate.h"

#include "ui/matchmarks.h"
#include "ui/resultmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace zynor {

namespace {

// The space the style leaves between a row's edge and its text.
int TextMargin(const QStyle* style, const QStyleOptionViewItem& option, const QWidget* view)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, view) + 1;
}

} // namespace

QRect RowDelegate::TextRect(QStyleOptionViewItem option, const QModelIndex& index, const QWidget* view) const
{
    initStyleOption(&option, index);
    const QStyle* style = view->style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = TextMargin(style, option, view);
    text.setWidth(std::min(text.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin));
    return text;
}

void RowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_MouseOver)
        option->font.setUnderline(true);
    // A favourite's icon has its star beside it, twice as wide.
    if (index.data(ResultModel::kFavouriteRole).toBool())
        option->decorationSize.setWidth(2 * option->decorationSize.height());
}

// A marked row: the style paints the row without its text (background,
// selection, icon, focus frame), then the text is laid out with its matches
// in bold and drawn where and in the colour the style draws it.
void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const std::vector<TextRange> marks =
        m_marks != nullptr ? m_marks->In(QStringView(row.text)) : std::vector<TextRange>();
    if (marks.empty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* view = row.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const int margin = TextMargin(style, row, view);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view).adjusted(margin, 0, -margin, 0);
    const QString text = row.text;
    row.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, view);

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(static_cast<qsizetype>(marks.size()));
    for (const TextRange& mark : marks)
        formats.append({static_cast<int>(mark.begin), static_cast<int>(mark.end - mark.begin), bold});
    QTextLayout layout(text, row.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(row.direction);
    layout.setTextOption(textOption);
    layout.setFormats(formats);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (row.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setPen(row.palette.color(group, (row.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                    : QPalette::Text));
    const QRect placed = QStyle::alignedRect(row.direction, row.displayAlignment,
                                             QSize(area.width(), qCeil(line.height())), area);
    // Cut short, the text makes room for "…" at its end, as unmarked rows do.
    QRect clip = area;
    const QString ellipsis(QChar(0x2026));
    const bool cut = line.naturalTextWidth() > area.width();
    if (cut)
        clip.setRight(area.right() - QFontMetrics(row.font).horizontalAdvance(ellipsis));
    painter->setClipRect(clip, Qt::IntersectClip);
    layout.draw(painter, placed.topLeft());
    if (cut) {
        painter->setClipRect(area);
        painter->setFont(row.font);
        painter->drawText(QRect(clip.right() + 1, placed.top(), area.right() - clip.right(), placed.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, ellipsis);
    }
    painter->restore();
}

QString RowDelegate::ToolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QWidget* view = row.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const int margin = TextMargin(style, row, view);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view).adjusted(margin, 0, -margin, 0);
    const QString whole = index.data(Qt::EditRole).toString();
    if (whole.size() == row.text.size() && row.fontMetrics.horizontalAdvance(row.text) <= area.width())
        return {};
    // Rich text, so the tooltip wraps into lines instead of running off the screen.
    const bool longer = whole.size() > kToolTipLength;
    return QStringLiteral("<p>") + whole.left(kToolTipLength).toHtmlEscaped() + (longer ? QStringLiteral("…") : QString())
           + QStringLiteral("</p>");
}

bool RowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                            const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = ToolTip(option, index);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

} // namespace zynor
