#include "core/scan.h"

#include "core/foldedfinder.h"
#include "core/linelist.h"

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

// The finder runs over the text buffer from one match to the next, and the
// loop walks the lines beside it, so lines without a match cost nothing but
// the pump. Between two lines there is only CR or LF, which the query cannot
// hold and no fold changes, so every occurrence lies inside one line.
void Search(const Baza& baza, std::size_t quotations, std::string_view query, SearchRule rule,
            const ScanContext& context)
{
    const bool possible = CanMatchALine(query);
    const FoldedFinder finder(query, rule);
    const std::string_view text = baza.Text();
    const auto& spans = baza.Spans();
    const std::size_t end = quotations > 0 ? spans[quotations - 1].offset + spans[quotations - 1].length : 0;
    std::size_t next = possible ? finder.Find(text, 0, end) : std::string_view::npos;
    for (std::size_t i = 0; i < quotations; ++i) {
        context.pump.Pump();
        const std::size_t lineEnd = spans[i].offset + spans[i].length;
        if (next < lineEnd) {
            context.results.AppendLine(i, kQuotationIcon);
            next = finder.Find(text, lineEnd, end);
        }
    }
}

} // namespace

void FiltrujDane(const Baza& baza, std::string_view query, const ScanContext& context, SearchRule rule)
{
    // The query is held by value: the caller's text may change while the pump runs.
    const std::string ownQuery(query);
    const bool listing = ownQuery.empty();
    const std::size_t lines = baza.Count();
    const std::size_t quotations = lines > 0 ? lines - 1 : 0;

    context.results.Clear();
    context.busy.SetText(kBusyText);
    bool progressOpen = false;
    try {
        if (listing) {
            context.progress.Open(lines);
            progressOpen = true;
            ListAll(quotations, context);
        } else {
            Search(baza, quotations, ownQuery, rule, context);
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

    context.counter.SetText("Wyszukane z wyra\xBF" "eniem: \"" + context.searchBox.Text() + "\", w liczbie: " +
                            std::to_string(context.results.Count()));
}

} // namespace zynor
