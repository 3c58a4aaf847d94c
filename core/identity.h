#pragma once

#include <string_view>

namespace zynor {

// The program's identity and link targets, fixed values kept in one place.
// The site and mail addresses are on a reserved example domain.
inline constexpr std::string_view ProgramName = "BRINO Software Zynor";
inline constexpr std::string_view ProgramVersion = "4.2 (04032003)";

inline constexpr std::string_view MakerSiteUrl = "https://www.brino.example";
inline constexpr std::string_view ProgramPageUrl = "https://www.brino.example/zynor/";
inline constexpr std::string_view UpdatePageUrl = "https://www.brino.example/zynor/aktualizacje/";
inline constexpr std::string_view DatabaseAuthorMail1 = "baza@brino.example";
inline constexpr std::string_view DatabaseAuthorMail2 = "cytaty@brino.example";
inline constexpr std::string_view ProgramAuthorMail = "zynor@brino.example";

} // namespace zynor
