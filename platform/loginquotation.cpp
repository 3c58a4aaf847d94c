#include "platform/loginquotation.h"

#include "platform/userpaths.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace zynor {

std::string DesktopExecArgument(const std::string& argument)
{
    // Characters the Exec rules reserve: an argument holding one is quoted,
    // and inside the quotes " ` $ \ take a backslash.
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    if (argument.empty() || argument.find_first_of(reserved) != std::string::npos) {
        quoted += '"';
        for (const char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = argument;
    }
    // Then the value is a string of the file: its own escapes, and %
    // doubled so it is no field code.
    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        case '%': value += "%%"; break;
        default: value += c;
        }
    }
    return value;
}

std::string LoginQuotationDesktopEntry(const std::string& cytatProgram)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Cytat dnia z Zynora\n"
           "Comment=Pokazuje cytat dnia jako powiadomienie po zalogowaniu\n"
           "Exec=" +
           DesktopExecArgument(cytatProgram) +
           " -d --powiadom\n"
           "Icon=zynor\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

ReplaceResult WriteLoginQuotationEntry(const std::string& path, const std::string& cytatProgram)
{
    if (!MakeFolderFor(path))
        return ReplaceResult::CannotCreate;
    return ReplaceFile(path, LoginQuotationDesktopEntry(cytatProgram));
}

bool RemoveLoginQuotationEntry(const std::string& path)
{
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace zynor
