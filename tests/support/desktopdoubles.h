#pragma once

#include "tests/support/exportfakes.h"
#include "ui/desktopservices.h"

#include <QFont>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zynor::test {

// Stands in for the whole desktop while it lives, and puts back what was in
// use before (so a check that fails and returns early leaves nothing behind).
// It answers the message boxes in place of a person and records what they
// asked: the next of `answers` while there are any, then OK to a plain
// message and No to a question. It records the exception reports and the
// targets handed to the desktop (those in `failing` fail at once), answers
// the font dialog with `fonts` (cancelled when unset), prints on `printer`
// (a machine without one unless set) and answers the save dialog with
// `saveNames` (the window's own dialog when unset).
class DesktopDoubles final : public DesktopServices {
public:
    DesktopDoubles()
    {
        showMessage = [this](QWidget*, const MessageRequest& request) { return Answer(request); };
        showReport = [this](const std::string& text) { reports.push_back(text); };
        openTarget = [this](const std::string& target, const std::function<void()>& failed) {
            opened.push_back(target);
            if (failing.count(target) != 0 && failed)
                failed();
        };
        chooseFont = [this](QWidget*, const QFont& initial) {
            return fonts ? fonts(initial) : std::optional<QFont>();
        };
        printer = &m_noPrinter;
        m_previous = UseDesktop(this);
    }
    ~DesktopDoubles() { UseDesktop(m_previous); }
    DesktopDoubles(const DesktopDoubles&) = delete;
    DesktopDoubles& operator=(const DesktopDoubles&) = delete;

    std::vector<MessageRequest> asked;
    std::deque<MessageAnswer> answers;
    std::vector<std::string> reports;
    std::vector<std::string> opened;
    std::set<std::string> failing;
    std::function<std::optional<QFont>(const QFont& initial)> fonts;

    // Prints on that printer, or answers the save dialog so, from now on.
    void UsePrinter(std::unique_ptr<TextPrinter> next)
    {
        m_printer = std::move(next);
        printer = m_printer.get();
    }
    void UseSaveNames(std::unique_ptr<SaveNamePrompt> next)
    {
        m_saveNames = std::move(next);
        saveNames = m_saveNames.get();
    }

private:
    MessageAnswer Answer(const MessageRequest& request)
    {
        asked.push_back(request);
        if (answers.empty())
            return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    NoPrinter m_noPrinter;
    std::unique_ptr<TextPrinter> m_printer;
    std::unique_ptr<SaveNamePrompt> m_saveNames;
    const DesktopServices* m_previous = nullptr;
};

} // namespace zynor::test
