#pragma once

#include <QApplication>

namespace zynor {

// Every event handler runs inside notify(), so this is the one place where an
// exception that escapes a handler is reported; the program then carries on.
class ZynorApplication final : public QApplication {
    Q_OBJECT
public:
    ZynorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zynor
