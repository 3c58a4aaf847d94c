// The yardstick of the start-up figure: a minimal Qt Widgets program (a main
// window with a menu bar and a table view) that links nothing but Qt Widgets,
// timed to its first paint exactly as the program is.
//
// usage: zynor_benchminimal
// Writes "painted_ns" (monotonic clock) and "peak" (VmHWM, bytes).

#include "bench/benchwatch.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>

using namespace zynor::bench;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* first = window.menuBar()->addMenu(QStringLiteral("&Plik"));
    first->addAction(QStringLiteral("&Zapisz"));
    first->addAction(QStringLiteral("&Zakończ"));
    window.menuBar()->addMenu(QStringLiteral("&Pomoc"))->addAction(QStringLiteral("&O programie"));
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("Wyniki")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Wiersz")));
    auto* table = new QTableView;
    table->setModel(&model);
    window.setCentralWidget(table);
    window.resize(616, 518);
    window.show();
    const FirstPaint paint(window, [](std::int64_t ns) {
        PutInt("painted_ns", ns);
        PutInt("peak", StatusBytes("VmHWM"));
        Done();
    });
    return QApplication::exec();
}
