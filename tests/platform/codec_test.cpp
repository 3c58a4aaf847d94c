#include "platform/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Codec, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(zynor::EncodeCp1250(zynor::DecodeCp1250(all)), all);
}

TEST(Codec, PolishLettersAndUndefinedBytes)
{
    // ą ć ę ł ń ó ś ź ż and their capitals, then the five undefined bytes.
    const std::string bytes = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"
                              "\x81\x83\x88\x90\x98";
    const std::u16string text = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ\u0081\u0083\u0088\u0090\u0098";
    EXPECT_EQ(zynor::DecodeCp1250(bytes), text);
    EXPECT_EQ(zynor::EncodeCp1250(text), bytes);
}

TEST(Codec, CharactersWithoutAByteBecomeQuestionMarks)
{
    // Cyrillic, a CJK ideograph, an emoji (one surrogate pair), a lone surrogate.
    EXPECT_EQ(zynor::EncodeCp1250(u"\u0436\u4E2D\U0001F600\xD800x"), "????x");
    EXPECT_EQ(zynor::EncodeCp1250(u"\u20AC\u2014\u201E"), "\x80\x97\x84");
}

// The UTF-8 that other programs paste: ASCII copied eight bytes at a time,
// every other byte as two or three bytes, wherever it falls in a word of eight.
TEST(Codec, Utf8FormOfWindows1250)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"0123456789abcdefXYZ", "0123456789abcdefXYZ"},
        {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "Zażółć gęślą jaźń"},
        {"1234567\xA3" "abcdefgh" "\x80", "1234567Ł" "abcdefgh" "\xE2\x82\xAC"},
        {"\x81\x83\x88\x90\x98 \x84\x99", "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98 \xE2\x80\x9E\xE2\x84\xA2"},
    };
    for (const auto& [bytes, utf8] : cases) {
        std::string out(zynor::Utf8RoomForCp1250(bytes.size()), '\0');
        out.resize(zynor::Cp1250ToUtf8(bytes, out.data()));
        EXPECT_EQ(out, utf8) << bytes;
    }
}

} // namespace
