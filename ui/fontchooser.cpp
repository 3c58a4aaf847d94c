#include "ui/fontchooser.h"

#include "frmutils/qtsettings.h"
#include "ui/desktopservices.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <cstdlib>
#include <tuple>
#include <utility>

namespace zynor {

namespace {

// The sample's height, in lines of the dialog's font.
constexpr int kSampleLines = 3;
// The dialog's least size, in characters and lines of its font.
constexpr int kDialogColumns = 64;
constexpr int kDialogLines = 22;

// Names a face gives its plain style.
bool IsRegularName(const QString& style)
{
    for (const char* name : {"Regular", "Normal", "Book", "Roman", "Plain", "Standard"}) {
        if (style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The face's style nearest to the slant and weight asked for; among equals
// a plain name ("Condensed" weighs as much as "Book"), then the shortest.
QString NearestStyle(const QString& family, int weight, bool italic)
{
    QString best;
    std::tuple<bool, int, bool, qsizetype> bestRank{true, 0, true, 0};
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont font = QFontDatabase::font(family, style, 12);
        const std::tuple<bool, int, bool, qsizetype> rank{font.italic() != italic, std::abs(font.weight() - weight),
                                                          !IsRegularName(style), style.size()};
        if (best.isEmpty() || rank < bestRank) {
            best = style;
            bestRank = rank;
        }
    }
    return best;
}

// The dialog's list of styles: the list that holds the styles of family.
QListView* StyleList(const QFontDialog& dialog, const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const auto* model = qobject_cast<const QStringListModel*>(list->model());
        if (model != nullptr && model->stringList() == styles)
            return list;
    }
    return nullptr;
}

// The dialog looks for the style name of the font before in the face it
// shows and, not finding it ("Normal" where the face says "Book"), takes the
// face's first style, often an italic one. This picks the nearest instead.
void SelectNearestStyle(const QFontDialog& dialog, const QString& family, int weight, bool italic)
{
    QListView* list = StyleList(dialog, family);
    if (list == nullptr)
        return;
    const auto* model = static_cast<const QStringListModel*>(list->model());
    const qsizetype row = model->stringList().indexOf(NearestStyle(family, weight, italic));
    if (row >= 0)
        list->setCurrentIndex(model->index(static_cast<int>(row)));
}

// Without the effects group the sample shares its rows with the writing
// system alone and is squeezed to a line too low to show its text.
void HideEffects(QFontDialog& dialog)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
    }
    for (QLineEdit* sample : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<QGroupBox*>(sample->parentWidget()) != nullptr)
            sample->setMinimumHeight(kSampleLines * dialog.fontMetrics().height());
    }
}

// The dialog opens at a fixed size made for a small font; a large system
// font would leave its lists a few rows high and scrolling sideways.
void FitToFont(QFontDialog& dialog)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(dialog.size().expandedTo(
        QSize(kDialogColumns * metrics.averageCharWidth(), kDialogLines * metrics.height())));
}

} // namespace

std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial)
{
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    HideEffects(dialog);
    FitToFont(dialog);

    // What the dialog shows for initial: a stand-in for a face this machine
    // lacks, in the nearest style the stand-in has. Another face starts
    // from its regular style.
    SelectNearestStyle(dialog, dialog.currentFont().family(), initial.weight(), initial.italic());
    const QFont shown = dialog.currentFont();
    QString lastFace = shown.family();
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&](const QFont& font) {
        if (font.family() == lastFace)
            return;
        lastFace = font.family();
        SelectNearestStyle(dialog, lastFace, QFont::Normal, false);
    });

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont chosen = dialog.selectedFont();
    // Another size of the face shown keeps the face asked for, so the
    // settings do not take on the stand-in's name, and keeps its style too
    // unless the user picked another.
    if (chosen.family() == shown.family()) {
        chosen.setFamily(initial.family());
        chosen.setStyleName(QString());
        if (chosen.weight() == shown.weight() && chosen.italic() == shown.italic()) {
            chosen.setWeight(initial.weight());
            chosen.setItalic(initial.italic());
        }
    }
    return chosen;
}

void ChangeFont(QWidget* parent, QWidget& target)
{
    const FontDescription current = DescribeFont(target);
    const qreal ppi = VerticalPpi(target);
    const std::optional<QFont> chosen = Desktop().chooseFont(parent, FontFromDescription(current, ppi));
    if (!chosen)
        return;
    FontDescription next = DescriptionFromFont(*chosen, ppi, current.size);
    next.color = current.color;
    ApplyFont(target, next);
}

} // namespace zynor
