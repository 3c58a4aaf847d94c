#include "ui/nothingfound.h"

#include "core/foldtable.h"
#include "ui/listing.h"
#include "ui/previewpane.h"

namespace zynor {

QString NothingFoundHint(const Listing& listing, std::size_t rows)
{
    if (rows != 0 || listing.kind != Listing::Kind::Search || listing.rule != SearchRule::LettersAToZ)
        return {};
    // A to z already match without regard to case; any other letter that
    // the fold changes was typed as the user meant it, and a phrase with no
    // letter at all (digits, signs) finds nothing more with the option on.
    const FoldTable& fold = FoldTableFor(SearchRule::WithoutPolishLetters);
    bool letter = false;
    for (const char c : listing.phrase) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && fold[byte] != byte)
            return {};
        letter = letter || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    }
    if (!letter)
        return {};
    return QStringLiteral("Nic nie znaleziono. Spróbuj włączyć „Szukaj bez polskich znaków” w menu Zynor.");
}

void ShowNothingFoundHint(PreviewPane& preview, const Listing& listing, std::size_t rows)
{
    const QString hint = NothingFoundHint(listing, rows);
    if (!hint.isEmpty())
        preview.SetText(hint);
}

} // namespace zynor
