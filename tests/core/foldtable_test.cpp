// The fold table of the search without Polish letters, byte by byte against
// Unicode's own decomposition of each Windows-1250 character.

#include "core/foldtable.h"
#include "platform/codec.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

namespace {

using zynor::FoldTableFor;
using zynor::SearchRule;

// A letter's base letter: the first character of its canonical decomposition,
// followed down to the end, in lower case. Unicode does not decompose the
// letters with a stroke, so those are named.
char16_t BaseLetter(char16_t c)
{
    if (c == u'Ł' || c == u'ł')
        return u'l';
    if (c == u'Đ' || c == u'đ')
        return u'd';
    QChar letter(c);
    while (letter.decompositionTag() == QChar::Canonical)
        letter = letter.decomposition().at(0);
    return letter.toLower().unicode();
}

TEST(FoldTable, EveryLetterBecomesItsLowerCaseBaseLetterAndNothingElseChanges)
{
    const auto& fold = FoldTableFor(SearchRule::WithoutPolishLetters);
    for (int b = 0; b < 256; ++b) {
        const char16_t c = zynor::Cp1250ToUnicode(static_cast<unsigned char>(b));
        const auto expected =
            QChar(c).isLetter() ? static_cast<unsigned char>(zynor::Cp1250FromUnicode(BaseLetter(c))) : b;
        EXPECT_EQ(fold[b], expected) << "byte 0x" << std::hex << b << " U+" << static_cast<int>(c);
    }
}

TEST(FoldTable, ThePolishLettersFoldAsUsersTypeThem)
{
    const auto& fold = FoldTableFor(SearchRule::WithoutPolishLetters);
    const std::string polish = zynor::EncodeCp1250(u"ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    const std::string plain = "aacceellnnoosszzzz";
    for (std::size_t k = 0; k < polish.size(); ++k)
        EXPECT_EQ(fold[static_cast<unsigned char>(polish[k])], plain[k]) << "letter " << k;
}

TEST(FoldTable, TheUsualRuleFoldsOnlyAToZ)
{
    const auto& fold = FoldTableFor(SearchRule::LettersAToZ);
    for (int b = 0; b < 256; ++b) {
        const int expected = b >= 'A' && b <= 'Z' ? b + 0x20 : b;
        EXPECT_EQ(fold[b], expected) << "byte 0x" << std::hex << b;
    }
}

} // namespace
