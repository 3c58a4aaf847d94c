#pragma once

#include "core/linelist.h"
#include "export/prompts.h"
#include "export/selectedrows.h"
#include "platform/textprinter.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zynor::test {

// Qt-free stand-ins for what the export commands talk to: the list's rows,
// the printer, the save dialog and the replace question.

struct Row {
    std::string text;
    bool selected;
};

class FakeRows final : public RowSource {
public:
    explicit FakeRows(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    bool IsSelected(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).selected; }
    std::string Text(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).text; }

private:
    std::vector<Row> m_rows;
};

class RecordingPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view bytes) override { printed.emplace_back(bytes); }
    std::vector<std::string> printed;
};

// Keeps the print commands off the machine's printer.
class NoPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view) override {}
};

// A machine with no printer set up.
class MissingPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view) override { ++asked; }
    bool HasPrinter() const override { return false; }
    int asked = 0;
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
