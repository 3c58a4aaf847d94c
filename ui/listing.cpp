#include "ui/listing.h"

namespace zynor {

std::optional<std::string> BrowseCaption(const Listing& listing)
{
    const std::string count = ", w liczbie: " + std::to_string(listing.count);
    switch (listing.kind) {
    case Listing::Kind::Author:
        return "Cytaty autora: " + listing.name + count;
    case Listing::Kind::Topic:
        return "Temat: " + listing.name + count;
    case Listing::Kind::Draw:
        return "Wylosowane cytaty" + count;
    case Listing::Kind::Favourites:
        return "Ulubione" + count;
    case Listing::Kind::QuotationOfTheDay:
        return std::string("Cytat dnia");
    default:
        return std::nullopt;
    }
}

} // namespace zynor
