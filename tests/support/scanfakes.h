#pragma once

#include "core/scan.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zynor::test {

// Plain in-memory collaborators of a scan, recording what they were asked.

struct Row {
    std::size_t line;
    std::string text;
    int icon;
    bool operator==(const Row&) const = default;
};

class MemoryResults final : public ResultSink {
public:
    void Clear() override { rows.clear(); }
    void AppendLine(std::size_t lineIndex, int icon) override
    {
        if (rows.size() == failAt)
            throw std::runtime_error("row refused");
        rows.push_back({lineIndex, {}, icon});
    }
    void AppendText(std::string text, int icon) override { rows.push_back({npos, std::move(text), icon}); }
    std::size_t Count() const override { return rows.size(); }

    std::vector<std::size_t> Lines() const
    {
        std::vector<std::size_t> lines;
        for (const auto& row : rows)
            lines.push_back(row.line);
        return lines;
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<Row> rows;
    std::size_t failAt = npos;
};

class MemoryBusy final : public BusyMarker {
public:
    void SetText(std::string_view t) override { text = t; }
    std::string Text() const override { return text; }
    std::string text;
};

class RecordingProgress final : public ProgressSink {
public:
    void Open(std::size_t max) override
    {
        events.push_back("open " + std::to_string(max));
        maximum = max;
        position = 0;
        open = true;
    }
    void Advance() override { ++position; }
    void Close() override
    {
        events.push_back("close at " + std::to_string(position));
        open = false;
    }
    std::vector<std::string> events;
    std::size_t maximum = 0;
    std::size_t position = 0;
    bool open = false;
};

class HookPump final : public MessagePump {
public:
    void Pump() override
    {
        ++calls;
        if (hook)
            hook();
    }
    std::function<void()> hook;
    std::size_t calls = 0;
};

class MemoryText final : public TextSink {
public:
    explicit MemoryText(std::string t = {}) : text(std::move(t)) {}
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

// Everything a scan talks to, as the window would supply it.
struct FakeWindow {
    MemoryResults results;
    MemoryBusy busy;
    RecordingProgress progress;
    HookPump pump;
    MemoryText counter{"Cytat\xF3w w bazie: 7"};
    SearchRule rule = SearchRule::LettersAToZ;
    WordRule words = WordRule::WholePhrase;

    ScanContext Context() { return {results, busy, progress, pump, counter}; }

    void Search(const Baza& baza, const std::string& query) { FiltrujDane(baza, query, Context(), rule, words); }
};

inline Baza MakeBaza(const std::vector<std::string>& lines)
{
    Baza baza;
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    baza.Assign(text);
    return baza;
}

} // namespace zynor::test
