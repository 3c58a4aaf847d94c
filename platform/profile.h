#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zynor {

// Access to an INI ("profile") file with the rules of the Windows profile
// functions, so a file written by them reads the same here and one written
// here reads the same there:
// - CR, LF and CR LF end lines; every line is trimmed of blanks;
// - "[name]" opens a section, the name running to the last ']', trimmed;
// - "key = value" splits at the first '='; a line without '=' is a key with
//   no value (reads as missing);
// - ';' at the start of a line makes it a comment;
// - section and key names match regardless of ASCII letter case, and the
//   first matching section and the first matching key in it win;
// - a NUL byte ends the value it stands in, not the file;
// - one outer pair of matching quotes (' or ") is removed from a value, and a
//   value is cut to its first 2047 bytes.
// A file that begins with the byte-order mark FF FE is UTF-16LE ("Unicode" to
// a Windows editor): it is read as its text in Windows-1250 and written back
// as UTF-16LE, every other line as it was.
// Writing one key touches only that key's line, or inserts one line (and a
// section header when the section is missing); every other byte of the file
// stays as it was. New lines end with CR LF.

inline constexpr std::size_t kProfileValueMax = 2047;

// The value of key in section, or nothing when the section or key is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// text with key in section set to value.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// One profile file, named by its full path. It holds nothing open: every read
// and every write goes to the file.
class ProfileFile final {
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // Never fails: a missing or unreadable file, section or key gives defaultValue.
    std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;

    // Replaces the file as a whole, so it is either as it was or fully written.
    // Fails with "Unable to write to <path>", leaving the file untouched, when
    // the folder is missing or not writable, the file is read-only or cannot be
    // read, or the disk is full.
    void WriteString(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::string m_path;
};

} // namespace zynor
