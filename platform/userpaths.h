#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zynor {

// One variable of an environment; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
std::optional<std::string> ProcessEnvironment(const char* name);

// Where the program and its tools find every file they read or write; no
// other place builds these paths.
//
// A program folder whose data folder the user can write is portable, as the
// build folder and an install into a folder of the user's own are: the
// settings and the print file stay in it. Any other program folder is shared,
// as a package installed for all users is: what the program writes goes to
// the user's XDG folders, and what it only reads stays in the program folder.
// In both kinds a collection of the user's own in the XDG data folder takes
// the place of the shipped one.
class UserPaths final {
public:
    // Portable, in no folder: paths as the program would build them from an
    // empty program folder.
    UserPaths() = default;
    // appDir is the program folder with its closing separator. HOME,
    // XDG_CONFIG_HOME and XDG_DATA_HOME are read from environment, with the
    // XDG defaults; a relative XDG value is ignored, as the XDG rules ask.
    UserPaths(std::string appDir, bool portable, const Environment& environment);

    // The paths of the program in appDir, for the user running it.
    static UserPaths ForProgram(const std::string& appDir);

    bool Portable() const { return m_portable; }

    std::string ConfigFile() const;
    std::string PrintFile() const;
    std::string TemplateFile() const;
    // The reader's favourite quotations, beside the settings in a portable
    // folder, in the XDG data folder otherwise; kept whatever collection is read.
    std::string FavouritesFile() const;
    // The user's own collection when that file exists, otherwise the shipped one.
    std::string Collection() const;
    // Where the user's own collection lives, whether or not it exists yet;
    // zynor-import writes there when told no other file.
    std::string OwnCollection() const;
    // The folder the save dialog opens in; empty leaves the dialog its own.
    std::string SaveFolder() const;
    // The desktop entry that shows the quotation of the day at log-in:
    // $XDG_CONFIG_HOME/autostart/zynor-cytat-dnia.desktop, for every kind of
    // program folder, since only there does the desktop look for it.
    std::string LoginQuotationEntry() const;

private:
    std::string m_appDir;
    bool m_portable = true;
    std::string m_home;
    // $XDG_CONFIG_HOME/zynor/ and $XDG_DATA_HOME/zynor/.
    std::string m_configFolder;
    std::string m_dataFolder;
    std::string m_autostartFolder;
};

// Whether the user running the program may write its data folder
// "dane" in appDir. Root may write any folder, whatever its permissions.
bool DataFolderWritable(const std::string& appDir);

// Whether something (a file, a folder) is at path.
bool PathExists(const std::string& path);

// Makes the folder that file is to be written into, with any missing parents,
// as the XDG rules ask: readable by the user alone. False when it cannot be made.
bool MakeFolderFor(const std::string& file);

} // namespace zynor
