// The font dialog as the font commands show it, driven the way a person
// uses its lists.

#include "ui/fontchooser.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace zynor;

namespace {

// The dialog's list that offers item.
QListView* ListOffering(const QFontDialog& dialog, const QString& item)
{
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const auto* model = qobject_cast<const QStringListModel*>(list->model());
        if (model != nullptr && model->stringList().contains(item))
            return list;
    }
    return nullptr;
}

// Picks item in its list as a click would.
bool Pick(const QFontDialog& dialog, const QString& item)
{
    QListView* list = ListOffering(dialog, item);
    if (list == nullptr)
        return false;
    const auto* model = static_cast<const QStringListModel*>(list->model());
    list->setCurrentIndex(model->index(static_cast<int>(model->stringList().indexOf(item))));
    return true;
}

QLineEdit* Sample(const QFontDialog& dialog)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<QGroupBox*>(edit->parentWidget()) != nullptr)
            return edit;
    }
    return nullptr;
}

// Opens the real dialog on initial, lets act work in it, then presses OK.
std::optional<QFont> ChooseWith(const QFont& initial, const std::function<void(QFontDialog&)>& act)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        act(*dialog);
        dialog->accept();
    });
    return ChooseFont(nullptr, initial);
}

} // namespace

class FontChooserTest final : public QObject {
    Q_OBJECT

private slots:
    // A face whose first style is an italic one still comes upright, and the
    // sample shows its text at a height it fits in.
    void anotherFaceStartsFromItsRegularStyle()
    {
        QString style;
        QString sampleText;
        bool sampleFits = false;
        bool picked = false;
        const std::optional<QFont> chosen = ChooseWith(QFont(QStringLiteral("MS Sans Serif"), 8), [&](QFontDialog& d) {
            picked = Pick(d, QStringLiteral("DejaVu Serif"));
            style = d.findChildren<QLineEdit*>().at(1)->text();
            QLineEdit* sample = Sample(d);
            sampleText = sample->text();
            sampleFits = sample->height() >= sample->sizeHint().height();
        });
        QVERIFY(picked);
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(!chosen->italic());
        QCOMPARE(chosen->weight(), QFont::Normal);
        QCOMPARE(style, QStringLiteral("Book"));
        QVERIFY(!sampleText.isEmpty());
        QVERIFY(sampleFits);
    }

    // Another size or style keeps the face asked for, also one this machine
    // shows through a stand-in.
    void anotherSizeOrStyleKeepsTheFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("slanted");
        QTest::newRow("a face the machine lacks")
            << QStringLiteral("MS Sans Serif") << QStringLiteral("Normal") << QStringLiteral("Italic");
        QTest::newRow("an installed face")
            << QStringLiteral("DejaVu Sans") << QStringLiteral("Book") << QStringLiteral("Oblique");
    }

    void anotherSizeOrStyleKeepsTheFace()
    {
        QFETCH(QString, face);
        QFETCH(QString, regular);
        QFETCH(QString, slanted);
        bool picked = false;
        QString styleShown;
        const std::optional<QFont> chosen = ChooseWith(QFont(face, 8), [&](QFontDialog& d) {
            styleShown = QFontDatabase::styleString(d.currentFont());
            picked = Pick(d, QStringLiteral("14"));
        });
        QCOMPARE(styleShown, regular);
        QVERIFY(picked);
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), face);
        QCOMPARE(chosen->pointSize(), 14);

        QFont boldItalic(face, 8);
        boldItalic.setBold(true);
        boldItalic.setItalic(true);
        const std::optional<QFont> styled = ChooseWith(boldItalic, [](QFontDialog&) {});
        QVERIFY(styled);
        QCOMPARE(styled->family(), face);
        QVERIFY(styled->bold());
        QVERIFY(styled->italic());

        // A style the user picks is taken as picked.
        const std::optional<QFont> picked2 = ChooseWith(QFont(face, 8), [&](QFontDialog& d) { Pick(d, slanted); });
        QVERIFY(picked2);
        QCOMPARE(picked2->family(), face);
        QVERIFY(picked2->italic());
        QVERIFY(!picked2->bold());
    }

    void cancelChoosesNothing()
    {
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                static_cast<QDialog*>(dialog)->reject();
        });
        QVERIFY(!ChooseFont(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10)));
    }
};

QTEST_MAIN(FontChooserTest)
#include "fontchooser_test.moc"
