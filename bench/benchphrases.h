#pragma once

#include <string_view>

namespace zynor::bench {

// The phrases the generator plants and the benchmark looks for (Windows-1250).
// The frequent one stands in about one line of twenty, the rare one in about
// one of ten thousand, both in mixed letter case; the absent one is built of
// words the generator never writes.
inline constexpr std::string_view kFrequentPhrase = "ala ma kota";
inline constexpr std::string_view kRarePhrase = "cicha woda brzegi rwie";
inline constexpr std::string_view kAbsentPhrase = "m\xB3y\xF1skie ko\xB3o";
// The absent phrase typed without Polish letters, as in a terminal.
inline constexpr std::string_view kAbsentPlainPhrase = "mlynskie kolo";
// A frequent word of the generator ("życie") as written, and typed without
// its Polish letter for the search without Polish letters: every one of its
// letters then stands for several bytes, the hardest case for that search.
inline constexpr std::string_view kWrittenWord = "\xBFycie";
inline constexpr std::string_view kTypedPlainWord = "zycie";

} // namespace zynor::bench
