#pragma once

#include <QString>

#include <cstddef>

namespace zynor {

class PreviewPane;
struct Listing;

// What the preview says when a search found nothing while Polish letters
// count: the phrase may have been typed without them ("zolw" for "żółw"), so
// the user learns of the option that finds it. Empty when the hint does not
// apply: rows were found, the option was on, the phrase holds letters that
// the option would change itself (Polish ones, or capitals like "Ł"), or no
// letter at all.
QString NothingFoundHint(const Listing& listing, std::size_t rows);

// Shows the hint in preview when it applies; leaves preview alone otherwise.
void ShowNothingFoundHint(PreviewPane& preview, const Listing& listing, std::size_t rows);

} // namespace zynor
