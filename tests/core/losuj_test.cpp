#include "core/systemclock.h"
#include "tests/support/scanfakes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using zynor::Baza;
using zynor::test::MakeBaza;
using zynor::test::MemoryResults;

namespace {

class FixedClock final : public zynor::Clock {
public:
    explicit FixedClock(std::uint32_t seconds) : m_seconds(seconds) {}
    std::uint32_t NowSeconds() const override { return m_seconds; }

private:
    std::uint32_t m_seconds;
};

Baza Numbered(std::size_t lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text += std::to_string(i) + "\r\n";
    Baza baza;
    baza.Assign(text);
    return baza;
}

std::vector<std::size_t> Draw(const Baza& baza, int n, std::uint32_t seconds)
{
    MemoryResults results;
    results.AppendText("Witaj", 1);
    zynor::LosujDane(baza, n, results, FixedClock(seconds));
    for (const auto& row : results.rows)
        EXPECT_EQ(row.icon, 0);
    return results.Lines();
}

TEST(LosujDane, FollowsTheGenerator)
{
    // Up to 32,768 quotations one generator value gives one row; a collection
    // of 32,769 lines shows the raw values themselves.
    EXPECT_EQ(Draw(Numbered(32769), 5, 0), (std::vector<std::size_t>{346, 130, 10982, 1090, 11656}));
    EXPECT_EQ(Draw(Numbered(1001), 5, 0), (std::vector<std::size_t>{346, 130, 982, 90, 656}));
}

TEST(LosujDane, SameSecondSameRowsAndFiftyOfThem)
{
    const Baza baza = Numbered(500);
    const auto first = Draw(baza, 50, 1700000000);
    EXPECT_EQ(first.size(), 50u);
    EXPECT_EQ(Draw(baza, 50, 1700000000), first);
    EXPECT_NE(Draw(baza, 50, 1700000001), first);
}

TEST(LosujDane, TwoLinesGiveTheFirstLineFiftyTimes)
{
    EXPECT_EQ(Draw(MakeBaza({"jedyny", "zamykaj\xB9" "ca"}), 50, 12345), std::vector<std::size_t>(50, 0));
}

TEST(LosujDane, NothingToDrawLeavesTheListEmpty)
{
    for (const Baza& baza : {Baza(), MakeBaza({"tylko zamykaj\xB9" "ca"})}) {
        EXPECT_TRUE(Draw(baza, 50, 0).empty());
    }
    EXPECT_TRUE(Draw(Numbered(10), 0, 0).empty());
    EXPECT_TRUE(Draw(Numbered(10), -5, 0).empty());
}

TEST(LosujDane, ReachesQuotationsPastTheFirst32768)
{
    const std::size_t quotations = 100000;
    const Baza baza = Numbered(quotations + 1);
    std::set<std::size_t> seen;
    std::size_t past = 0;
    for (std::uint32_t second = 0; second < 200; ++second) {
        for (std::size_t index : Draw(baza, 50, second)) {
            ASSERT_LT(index, quotations) << "the closing line must never be drawn";
            past += index >= 32768;
            seen.insert(index);
        }
    }
    // 10,000 draws, about two thirds of them past 32,768.
    EXPECT_GT(past, 6000u);
    EXPECT_GT(*seen.rbegin(), 99000u);
}

TEST(LosujDane, TouchesNeitherCounterNorBusyMarker)
{
    zynor::test::FakeWindow window;
    window.busy.text = "";
    zynor::LosujDane(Numbered(20), 50, window.results, FixedClock(7));
    EXPECT_EQ(window.counter.text, "Cytat\xF3w w bazie: 7");
    EXPECT_EQ(window.busy.text, "");
    EXPECT_EQ(window.pump.calls, 0u);
    EXPECT_TRUE(window.progress.events.empty());
}

TEST(SystemClock, GivesTheCalendarSeconds)
{
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t clock = zynor::SystemClock().NowSeconds();
    EXPECT_LE(clock - now, 2u);
}

} // namespace
