#include "core/baza.h"
#include "core/linelist.h"
#include "platform/codec.h"
#include "tests/support/scanfakes.h"
#include "tools/sourcetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The source's quotations: its lines that hold more than blanks.
std::vector<std::string> SourceQuotations()
{
    std::vector<std::string> quotations;
    for (std::string& line : zynor::ReadLines(zynor::ReadWholeFile(ZYNOR_QUOTES_SOURCE))) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty())
            quotations.push_back(std::move(line));
    }
    return quotations;
}

zynor::Baza LoadShipped()
{
    zynor::Baza baza;
    baza.Load(ZYNOR_QUOTES_FILE);
    return baza;
}

TEST(ShippedCollection, HoldsEveryQuotationOfItsSourceAndTheClosingLine)
{
    const std::vector<std::string> quotations = SourceQuotations();
    const zynor::Baza baza = LoadShipped();
    ASSERT_GE(quotations.size(), 800u);
    ASSERT_EQ(baza.Count(), quotations.size() + 1);
    EXPECT_EQ(baza.Line(baza.Count() - 1), "");
    EXPECT_EQ(zynor::CounterText(baza), "Cytat\xF3w w bazie: " + std::to_string(quotations.size()));
    // Letter for letter, so no character was lost on the way to Windows-1250.
    for (std::size_t i = 0; i < quotations.size(); ++i) {
        const std::u16string shipped = zynor::DecodeCp1250(baza.Line(i));
        const std::u32string source = zynor::DecodeUtf8(quotations[i]).text;
        EXPECT_EQ(std::u32string(shipped.begin(), shipped.end()), source) << "quotation " << i + 1;
    }
}

TEST(ShippedCollection, SearchForCommonWordsFindsRows)
{
    const zynor::Baza baza = LoadShipped();
    zynor::test::FakeWindow window;
    window.Search(baza, "nie");
    EXPECT_GE(window.results.Count(), 50u);
    window.Search(baza, "si\xEA"); // "się"
    EXPECT_GE(window.results.Count(), 10u);
}

} // namespace
