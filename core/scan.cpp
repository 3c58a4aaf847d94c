#include "core/scan.h"


namespace zynor {

namespace {

void ListAll(std::size_t quotations, const ScanContext& context)
{
    for (std::size_t i = 0; i < quotations; ++i) {
        context.pump.Pump();
        context.results.AppendLine(i, kQuotationIcon);
        context.progress.Advance();
    }
}

// The matcher's key runs over the text buffer from one occurrence to the
// next, and the loop walks the lines beside it, so lines without the key cost
// nothing but before(); the other terms are looked for only in a line that
// holds it. Between two lines there is only CR or LF, which no term can hold
// and no fold changes, so every occurrence lies inside one line.
template <class BeforeLine, class OnMatch>
void ScanLines(const Baza& baza, std::size_t quotations, const LineMatcher& matcher, BeforeLine&& before,
               OnMatch&& onMatch)
{
    if (matcher.MatchesEverything()) {
        for (std::size_t i = 0; i < quotations; ++i) {
            before();
            onMatch(i);
        }
        return;
    }
    const std::string_view text = baza.Text();
    const auto& spans = baza.Spans();
    const std::size_t end = quotations > 0 ? spans[quotations - 1].offset + spans[quotations - 1].length : 0;
    std::size_t next = matcher.MatchesNothing() ? std::string_view::npos : matcher.FindKey(text, 0, end);
    for (std::size_t i = 0; i < quotations; ++i) {
        before();
        const std::size_t lineEnd = spans[i].offset + spans[i].length;
        if (next < lineEnd) {
            if (matcher.HoldsTheRest(text, spans[i].offset, lineEnd))
                onMatch(i);
            next = matcher.FindKey(text, lineEnd, end);
        }
    }
}

std::size_t QuotationCount(const Baza& baza)
{
    return baza.Count() > 0 ? baza.Count() - 1 : 0;
}

} // namespace

void FiltrujDane(const Baza& baza, std::string_view query, const ScanContext& context, SearchRule rule,
                 WordRule words)
{
    // The query is held by value: the caller's text may change while the pump runs.
    const std::string ownQuery(query);
    const bool listing = ownQuery.empty();
    const std::size_t lines = baza.Count();
    const std::size_t quotations = QuotationCount(baza);

    context.results.Clear();
    context.busy.SetText(kBusyText);
    bool progressOpen = false;
    try {
        if (listing) {
            context.progress.Open(lines);
            progressOpen = true;
            ListAll(quotations, context);
        } else {
            const LineMatcher matcher(ownQuery, rule, words, baza.Text());
            ScanLines(
                baza, quotations, matcher, [&] { context.pump.Pump(); },
                [&](std::size_t i) { context.results.AppendLine(i, kQuotationIcon); });
        }
    } catch (...) {
        // A failed scan must not leave the program marked busy (it could not
        // be closed) nor the wait window open.
        try {
            if (progressOpen)
                context.progress.Close();
        } catch (...) {
        }
        try {
            context.busy.SetText("");
        } catch (...) {
        }
        throw;
    }
    if (progressOpen)
        context.progress.Close();
    context.busy.SetText("");

    context.counter.SetText("Wyszukane z wyra\xBF" "eniem: \"" + ownQuery + "\", w liczbie: " +
                            std::to_string(context.results.Count()));
}

std::vector<std::size_t> MatchingLines(const Baza& baza, const LineMatcher& matcher)
{
    std::vector<std::size_t> found;
    ScanLines(
        baza, QuotationCount(baza), matcher, [] {}, [&](std::size_t i) { found.push_back(i); });
    return found;
}

} // namespace zynor
