#pragma once

#include "core/linelist.h"
#include "export/prompts.h"
#include "export/selectedrows.h"
#include "platform/textprinter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zynor::test {

// Qt-free stand-ins for what the export commands talk to: the list's rows,
// the printer, the save dialog and the replace question.

struct ListRow {
    std::string text;
    bool selected;
};

class FakeRows final : public RowSource {
public:
    explicit FakeRows(std::vector<ListRow> rows) : m_rows(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    bool IsSelected(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).selected; }
    std::string_view Text(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).text; }

private:
    std::vector<ListRow> m_rows;
};

// Keeps what it was given to print, as the printer would have read it.
class RecordingPrinter final : public TextPrinter {
public:
    bool HasPrinter() const override { return true; }
    void PrintFile(const std::string& path, ProgressSink&, MessagePump&) override
    {
        printed.push_back(ReadWholeFile(path));
    }
    std::vector<std::string> printed;
};

// A machine with no printer set up; it keeps the print commands off the
// machine's own printer too.
class NoPrinter final : public TextPrinter {
public:
    bool HasPrinter() const override { return false; }
    void PrintFile(const std::string&, ProgressSink&, MessagePump&) override {}
};

// A print job's progress and pump where nothing needs to be shown or served.
class NoProgress final : public ProgressSink {
public:
    void Open(std::size_t) override {}
    void Advance() override {}
    void Close() override {}
};

class NoPump final : public MessagePump {
public:
    void Pump() override {}
};

class ScriptedNames final : public SaveNamePrompt {
public:
    explicit ScriptedNames(std::optional<std::string> answer) : m_answer(std::move(answer)) {}
    std::optional<std::string> AskSaveName() override
    {
        ++asked;
        return m_answer;
    }
    int asked = 0;

private:
    std::optional<std::string> m_answer;
};

class ScriptedQuestion final : public YesNoQuestion {
public:
    explicit ScriptedQuestion(bool answer) : m_answer(answer) {}
    bool Ask(const std::string& text) override
    {
        questions.push_back(text);
        return m_answer;
    }
    std::vector<std::string> questions;

private:
    bool m_answer;
};

} // namespace zynor::test
