#pragma once

#include "core/baza.h"
#include "core/foldtable.h"
#include "core/linematcher.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zynor {

// The collaborators of a scan. The window supplies Qt-backed ones; tests and
// the benchmark supply plain in-memory ones. Texts are Windows-1250 bytes.

class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void Clear() = 0;
    // A row showing line lineIndex of the collection.
    virtual void AppendLine(std::size_t lineIndex, int icon) = 0;
    // A row owning its text (the welcome row, for instance).
    virtual void AppendText(std::string text, int icon) = 0;
    virtual std::size_t Count() const = 0;
};

// The busy flag read by the close request; holds kBusyText while a scan runs.
class BusyMarker {
public:
    virtual ~BusyMarker() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual std::string Text() const = 0;
};

inline constexpr std::string_view kBusyText = "Trwa wyszukiwanie ...";

// The icons of result rows: a quotation, and the welcome row.
inline constexpr int kQuotationIcon = 0;
inline constexpr int kWelcomeIcon = 1;
inline constexpr int kIconCount = 2;

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void Open(std::size_t maximum) = 0;
    virtual void Advance() = 0;
    virtual void Close() = 0;
};

// Handles pending window events. Called before every line, so it must be cheap.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    virtual void Pump() = 0;
};

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void SetText(const std::string& text) = 0;
};

struct ScanContext {
    ResultSink& results;
    BusyMarker& busy;
    ProgressSink& progress;
    MessagePump& pump;
    TextSink& counter;
};

// Lists the quotations that contain query, compared by rule (a to z without
// regard to case unless told otherwise), or every quotation when query is
// empty, and writes the summary into the counter, quoting query: what was
// applied, whatever the search box holds by the end. With WordRule::EveryWord a
// quotation is listed when it holds every word of query.
void FiltrujDane(const Baza& baza, std::string_view query, const ScanContext& context,
                 SearchRule rule = SearchRule::LettersAToZ, WordRule words = WordRule::WholePhrase);

// The quotations of the collection that matcher matches, in order: the
// search of FiltrujDane without a window.
std::vector<std::size_t> MatchingLines(const Baza& baza, const LineMatcher& matcher);

// The calendar clock in whole seconds since 1970.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t NowSeconds() const = 0;
};

// Draws n quotations at random into results, seeded from the clock.
void LosujDane(const Baza& baza, int n, ResultSink& results, const Clock& clock);

} // namespace zynor
