// The message boxes as a person sees them: wide enough for their caption,
// whichever way they are shown.

#include "platform/messagebox.h"
#include "ui/exceptionreport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zynor;

class MessagesTest final : public QObject {
    Q_OBJECT

private slots:
    void boxesAreAsWideAsTheirCaption_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("a message") << 0;
        QTest::newRow("a question") << 1;
        QTest::newRow("the exception report") << 2;
    }

    // A short text under the long program title: the title bar would cut
    // the caption if the box were only as wide as its text.
    void boxesAreAsWideAsTheirCaption()
    {
        QFETCH(int, kind);
        const QString caption = ApplicationTitle();
        const std::function<void()> show[] = {
            [&] { ShowMessage(nullptr, {caption.toStdString(), "Program pracuje ...", MessageIcon::None, MessageButtons::Ok}); },
            [&] { ShowMessage(nullptr, {caption.toStdString(), "Tak?", MessageIcon::Question, MessageButtons::YesNo}); },
            [] { ShowExceptionReport("Błąd"); },
        };
        int width = 0;
        QString shownCaption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            width = box->width();
            shownCaption = box->windowTitle();
            box->close();
        });
        show[kind]();

        QCOMPARE(shownCaption, caption);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The caption, and the title bar's icon and three buttons beside it.
        QVERIFY2(width >= metrics.horizontalAdvance(caption) + 4 * metrics.height(), qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
