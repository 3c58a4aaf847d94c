#pragma once

#include "core/foldtable.h"
#include "core/linematcher.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zynor {

// What the result list shows: the command that filled it last and what that
// command applied. Whatever describes the list (the counter, the HTML page's
// heading, the marks of the matches) asks this, not the search box, whose
// text may have changed since.
struct Listing {
    enum class Kind {
        Welcome,           // the row shown at start-up
        Search,            // the quotations holding phrase, compared by rule
        All,               // the whole collection
        Draw,              // quotations drawn at random
        Author,            // the quotations of the author name
        Topic,             // the quotations on the topic name
        Favourites,        // the reader's favourite quotations
        QuotationOfTheDay, // the one quotation of the day
    };
    Kind kind = Kind::Welcome;
    // For a search: the phrase as it was applied, in Windows-1250 bytes,
    // and how it was compared.
    std::string phrase;
    SearchRule rule = SearchRule::LettersAToZ;
    WordRule words = WordRule::WholePhrase;
    // For an author or a topic: its name, in Windows-1250 bytes.
    std::string name{};
    // For an author, a topic, the favourites or a draw: how many rows were listed.
    std::size_t count = 0;
};

// What the counter says of a listing that browses the collection or draws
// from it, and what the HTML page's heading then names, in Windows-1250
// bytes: "Cytaty autora: <name>, w liczbie: N", "Temat: <name>, w liczbie:
// N", "Ulubione, w liczbie: N", "Cytat dnia" or "Wylosowane cytaty, w
// liczbie: N". Nothing for the others, which keep their own words.
std::optional<std::string> BrowseCaption(const Listing& listing);

} // namespace zynor
