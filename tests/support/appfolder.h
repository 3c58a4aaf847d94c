#pragma once

#include "tests/support/tempfolder.h"

#include <QStringList>

#include <string>

namespace zynor::test {

// A program folder of its own for one window: the data folder, its quote
// file and whatever else a test puts there, all removed afterwards.
class AppFolder final {
public:
    // The folders only: the window finds no quote file.
    AppFolder();
    // The quote file holds the quotes (UTF-8 here, Windows-1250 on disk), each
    // ending in CR LF, and the closing line.
    explicit AppFolder(const QStringList& quotes);

    // The folder with a closing '/', as the window takes it.
    std::string Path() const { return m_folder.Path(); }
    // A file of the data folder "dane".
    std::string DataFile(const std::string& relative) const { return Path() + "dane/" + relative; }
    std::string QuoteFile() const { return DataFile("cytaty/cytaty.dbc"); }
    std::string ConfigFile() const { return DataFile("konfiguracja.ini"); }

    void WriteQuoteFile(const std::string& bytes) const { WriteBytes(QuoteFile(), bytes); }
    void WriteConfig(const std::string& bytes) const { WriteBytes(ConfigFile(), bytes); }
    // The page template the program ships, for the page export.
    void CopyShippedTemplate() const;

private:
    TempFolder m_folder{"zynor-window"};
};

} // namespace zynor::test
