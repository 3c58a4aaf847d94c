#include "tools/quotefileinput.h"

#include "platform/codec.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

std::string WhyUnreadable(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == EACCES ? "brak uprawnień do folderu, w którym leży" : "nie ma takiego pliku";
    if (S_ISDIR(info.st_mode))
        return "to folder, nie plik";
    if (::access(path.c_str(), R_OK) != 0)
        return "brak uprawnień do odczytu";
    return "nie da się go odczytać";
}

std::optional<std::string> Utf8AsCp1250(std::string_view bytes)
{
    // Up to the first byte beyond ASCII both readings agree; a Windows-1250
    // file fails as UTF-8 at its first Polish letter, so telling costs little.
    const auto firstHigh = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (firstHigh == bytes.end())
        return std::nullopt;
    const auto ascii = static_cast<std::size_t>(firstHigh - bytes.begin());
    const DecodedText decoded = DecodeUtf8(bytes.substr(ascii));
    if (decoded.invalidAt)
        return std::nullopt;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = ascii == 0 && bytes.starts_with(kByteOrderMark);
    std::string text(bytes.substr(0, ascii));
    text.reserve(bytes.size());
    for (std::size_t i = marked ? 1 : 0; i < decoded.text.size(); ++i)
        text += Cp1250FromUnicode(decoded.text[i]);
    return text;
}

} // namespace zynor
