// A quote file is loaded, searched and drawn from, its lines taken apart
// into verses and attribution, and every answer is compared with the plain
// statement of the rules in reference.h.
// Input: the query, LF, then the bytes of the quote file.

#include "core/baza.h"
#include "core/error.h"
#include "core/foldtable.h"
#include "core/linematcher.h"
#include "core/matchingquotations.h"
#include "core/quotationparts.h"
#include "core/scan.h"
#include "fuzz/reference.h"
#include "tests/support/tempfolder.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using zynor::fuzz::ReferenceDraw;
using zynor::fuzz::ReferenceEveryWordSearch;
using zynor::fuzz::ReferenceLines;
using zynor::fuzz::ReferenceMarked;
using zynor::fuzz::ReferenceSearch;
using zynor::fuzz::ReferenceWords;
using zynor::fuzz::Require;
using zynor::fuzz::UpperAscii;

class Rows final : public zynor::ResultSink {
public:
    void Clear() override { lines.clear(); }
    void AppendLine(std::size_t lineIndex, int icon) override
    {
        Require(icon == zynor::kQuotationIcon, "a scan or draw row carries the quotation icon");
        lines.push_back(lineIndex);
    }
    void AppendText(std::string, int) override { Require(false, "a scan or draw appends no text row"); }
    std::size_t Count() const override { return lines.size(); }
    std::vector<std::size_t> lines;
};

class Busy final : public zynor::BusyMarker {
public:
    void SetText(std::string_view t) override { text = t; }
    std::string Text() const override { return text; }
    std::string text;
};

class Progress final : public zynor::ProgressSink {
public:
    void Open(std::size_t) override { open = true; }
    void Advance() override { Require(open, "progress advances only while open"); }
    void Close() override { open = false; }
    bool open = false;
};

class IdlePump final : public zynor::MessagePump {
public:
    void Pump() override {}
};

class Field final : public zynor::TextSink {
public:
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class FixedClock final : public zynor::Clock {
public:
    explicit FixedClock(std::uint32_t seconds) : m_seconds(seconds) {}
    std::uint32_t NowSeconds() const override { return m_seconds; }

private:
    std::uint32_t m_seconds;
};

// The file the body is written to, in a folder of this process removed at exit.
class QuoteFile final {
public:
    const std::string& Write(std::string_view bytes) const
    {
        // A fresh file each time: truncating one that holds data makes ext4
        // flush it to disk on close, which made every run wait for the disk.
        ::unlink(m_path.c_str());
        std::ofstream(m_path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return m_path;
    }

private:
    zynor::test::TempFolder m_folder{"zynor-fuzz"};
    std::string m_path = m_folder.File("cytaty.dbc");
};

std::uint32_t Fnv1a(std::string_view bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Collections of empty lines around the size where the draw changes from
// one generator value to two, and one well past it; only their size matters.
const std::array<zynor::Baza, 4>& LargeCollections()
{
    static const std::array<zynor::Baza, 4> collections = [] {
        std::array<zynor::Baza, 4> made;
        const std::size_t sizes[] = {32768, 32769, 32770, 100003};
        for (std::size_t k = 0; k < made.size(); ++k)
            made[k].Assign(std::string(sizes[k], '\n'));
        return made;
    }();
    return collections;
}

std::vector<std::size_t> Intersection(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b)
{
    std::vector<std::size_t> both;
    for (const std::size_t x : a) {
        for (const std::size_t y : b) {
            if (x == y) {
                both.push_back(x);
                break;
            }
        }
    }
    return both;
}

// The search for every word of query, under both rules, in the window, in a
// whole quote file, and its marks, against the plain statements: without
// Polish letters, a line holds every word when each word's own search
// lists it.
void CheckEveryWord(const zynor::Baza& baza, std::string_view body, std::string_view query,
                    const std::vector<std::string>& lines)
{
    Rows rows;
    Busy busy;
    Progress progress;
    IdlePump pump;
    Field counter;
    const zynor::ScanContext context{rows, busy, progress, pump, counter};

    const std::vector<std::string> words = ReferenceWords(query, UpperAscii);
    zynor::FiltrujDane(baza, query, context, zynor::SearchRule::LettersAToZ, zynor::WordRule::EveryWord);
    Require(rows.lines == ReferenceEveryWordSearch(lines, words), "every word: the search lists the rule's lines");

    const zynor::LineMatcher matcher(query, zynor::SearchRule::LettersAToZ, zynor::WordRule::EveryWord);
    std::vector<std::size_t> offsets;
    zynor::ForEachMatchingQuotation(body, matcher, [&](std::size_t offset, std::size_t) { offsets.push_back(offset); });
    Require(offsets.size() == rows.lines.size(), "every word: the quote file gives the collection's lines");
    for (std::size_t k = 0; k < offsets.size(); ++k)
        Require(offsets[k] == baza.Spans()[rows.lines[k]].offset, "every word: the same lines of the quote file");

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<bool> marked(lines[i].size(), false);
        for (const zynor::TextRange& range : matcher.Marks(lines[i])) {
            Require(range.begin < range.end && range.end <= lines[i].size(), "a mark lies inside the line");
            Require(range.begin == 0 || !marked[range.begin - 1], "marks are apart and in order");
            for (std::size_t k = range.begin; k < range.end; ++k)
                marked[k] = true;
        }
        Require(marked == ReferenceMarked(lines[i], words), "every byte of an occurrence is marked, no other");
    }

    const auto& fold = zynor::FoldTableFor(zynor::SearchRule::WithoutPolishLetters);
    const auto plain = [&fold](std::string_view text) {
        std::string folded(text);
        for (char& c : folded)
            c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
        return folded;
    };
    std::vector<std::size_t> expected = ReferenceSearch(lines, "");
    for (const std::string& word : ReferenceWords(query, plain)) {
        zynor::FiltrujDane(baza, word, context, zynor::SearchRule::WithoutPolishLetters);
        expected = Intersection(expected, rows.lines);
    }
    zynor::FiltrujDane(baza, query, context, zynor::SearchRule::WithoutPolishLetters, zynor::WordRule::EveryWord);
    Require(query.empty() || rows.lines == expected, "every word without Polish letters: each word's lines");
}

void CheckDraw(const zynor::Baza& baza, std::uint32_t seed)
{
    Rows rows;
    rows.lines = {7}; // a draw clears what was listed before
    zynor::LosujDane(baza, 50, rows, FixedClock(seed));
    Require(rows.lines == ReferenceDraw(baza.Count(), 50, seed), "the draw follows the generator");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view query = split == std::string_view::npos ? std::string_view() : input.substr(0, split);
    const std::string_view body = split == std::string_view::npos ? input : input.substr(split + 1);

    static const QuoteFile file;
    zynor::Baza baza;
    baza.Load(file.Write(body));

    const std::vector<std::string> expected = ReferenceLines(body);
    Require(baza.Count() == expected.size(), "the file loads into as many lines as the rule gives");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Require(baza.Line(i) == expected[i], "every loaded line is the rule's line");
        const zynor::QuotationParts parts = zynor::SplitQuotation(baza.Line(i));
        const zynor::fuzz::ReferenceParts reference = zynor::fuzz::ReferenceQuotationParts(expected[i]);
        Require(std::vector<std::string>(parts.verses.begin(), parts.verses.end()) == reference.verses &&
                    parts.attribution == reference.attribution,
                "a line's verses and attribution are the rule's");
    }
    bool refused = false;
    try {
        (void)baza.Line(baza.Count());
    } catch (const zynor::Error&) {
        refused = true;
    }
    Require(refused, "the line past the last one is refused");

    zynor::Baza assigned;
    assigned.Assign(body);
    Require(assigned.Count() == baza.Count(), "text assigned and file loaded give the same lines");

    Rows rows;
    Busy busy;
    Progress progress;
    IdlePump pump;
    Field counter;
    zynor::FiltrujDane(baza, query, {rows, busy, progress, pump, counter});
    Require(rows.lines == ReferenceSearch(expected, query), "the search lists the rule's lines");
    Require(busy.text.empty() && !progress.open, "a finished scan is no longer busy");
    Require(counter.text == "Wyszukane z wyra\xBF" "eniem: \"" + std::string(query) + "\", w liczbie: " +
                                std::to_string(rows.lines.size()),
            "the counter tells the query and the number of rows");

    CheckEveryWord(baza, body, query, expected);

    const std::uint32_t seed = Fnv1a(input);
    CheckDraw(baza, seed);
    CheckDraw(LargeCollections()[seed % 4], seed);
    return 0;
}
