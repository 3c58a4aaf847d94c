#include "platform/codec.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
