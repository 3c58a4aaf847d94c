// The profile (INI) reader and writer. Every read is compared with a plain
// reading of the rules in platform/profile.h, and every write must read back
// and leave the rest of the file as it was.
// Input: the file's text; after its last NUL, if any, the section, key and
// value separated by LF. Without a NUL the names come from a small table of
// the program's own, so a plain INI file is a useful seed as it is.

#include "platform/profile.h"
#include "fuzz/reference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using zynor::fuzz::HasLineBreakOrNul;
using zynor::fuzz::ReferenceLines;
using zynor::fuzz::Require;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && zynor::fuzz::UpperAscii(a) == zynor::fuzz::UpperAscii(b);
}

bool IsHeader(std::string_view content)
{
    return content.starts_with('[') && content.find(']') != std::string_view::npos;
}

std::string_view HeaderName(std::string_view content) { return Trim(content.substr(1, content.rfind(']') - 1)); }

bool IsKeyLine(std::string_view content) { return !content.empty() && content.front() != ';' && !IsHeader(content); }

std::string_view KeyName(std::string_view content) { return Trim(content.substr(0, content.find('='))); }

// Where a key stands as the rules read a file: the first section named
// so, its last non-blank line, and the first key named so in it.
struct Place {
    std::optional<std::size_t> header;
    std::size_t sectionLast = 0;
    std::optional<std::size_t> key;
};

Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view content = Trim(lines[i]);
        if (IsHeader(content)) {
            if (place.header)
                break;
            if (SameName(HeaderName(content), section))
                place.header = place.sectionLast = i;
            continue;
        }
        if (!place.header || content.empty())
            continue;
        place.sectionLast = i;
        if (!place.key && IsKeyLine(content) && SameName(KeyName(content), key))
            place.key = i;
    }
    return place;
}

std::optional<std::string> ReferenceValue(const std::vector<std::string>& lines, std::string_view section,
                                          std::string_view key)
{
    const Place place = Find(lines, section, key);
    if (!place.key)
        return std::nullopt;
    const std::string_view content = Trim(lines[*place.key]);
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view value = Trim(content.substr(equals + 1));
    // A NUL ends the value it stands in, not the file.
    value = Trim(value.substr(0, value.find('\0')));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, zynor::kProfileValueMax));
}

// Names and values that a profile file can hold so they read back as written.
bool Untrimmed(std::string_view s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }
bool HoldableSection(std::string_view s) { return !HasLineBreakOrNul(s) && !Untrimmed(s); }
bool HoldableKey(std::string_view k)
{
    return !HasLineBreakOrNul(k) && !Untrimmed(k) && k.find('=') == std::string_view::npos && !k.starts_with(';') &&
           !k.starts_with('[');
}
bool HoldableValue(std::string_view v)
{
    const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return !HasLineBreakOrNul(v) && !Untrimmed(v) && !quoted && v.size() <= zynor::kProfileValueMax;
}

// Every (section, key) a file names, as far as the rules read it.
std::vector<std::pair<std::string, std::string>> NamedKeys(const std::vector<std::string>& lines)
{
    std::vector<std::pair<std::string, std::string>> named;
    std::string section;
    for (const auto& line : lines) {
        const std::string_view content = Trim(line);
        if (IsHeader(content))
            section = HeaderName(content);
        else if (IsKeyLine(content) && named.size() < 64)
            named.emplace_back(section, KeyName(content));
    }
    return named;
}

struct Names {
    std::string_view section, key, value;
};

constexpr Names kProgramNames[] = {
    {"MainFrm", "left", "315"},
    {"mainfrm", "Top", "-4"},
    {"Wyniki_font", "face", "Times New Roman"},
    {"konfiguracja", "Wyniki-height", "140"},
    {"LOOpa_font", "italic", ""},
    {"nowa sekcja", "klucz", "warto\x9C\xE6"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view text = input;
    Names names = kProgramNames[size % std::size(kProgramNames)];
    const std::size_t nul = input.rfind('\0');
    if (nul != std::string_view::npos) {
        text = input.substr(0, nul);
        std::string_view rest = input.substr(nul + 1);
        std::string_view* parts[] = {&names.section, &names.key, &names.value};
        for (auto* part : parts) {
            const std::size_t lf = rest.find('\n');
            *part = rest.substr(0, lf);
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        }
    }
    const auto [section, key, value] = names;

    const std::vector<std::string> before = ReferenceLines(text, false);
    Require(zynor::FindProfileValue(text, section, key) == ReferenceValue(before, section, key),
            "a read finds what the rules find");
    const auto named = NamedKeys(before);
    for (const auto& [s, k] : named)
        Require(zynor::FindProfileValue(text, s, k) == ReferenceValue(before, s, k),
                "a read finds what the rules find");

    const std::string written = zynor::SetProfileValue(text, section, key, value);
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return 0; // such names make lines of their own; nothing can be said of where

    // Only one place changes: the key's own line, or new lines inserted whole.
    const std::vector<std::string> after = ReferenceLines(written, false);
    const Place place = Find(before, section, key);
    std::vector<std::string> expected = before;
    const std::string newLine = std::string(key) + "=" + std::string(value);
    if (place.key) {
        std::size_t prefix = 0;
        while (prefix < text.size() && prefix < written.size() && text[prefix] == written[prefix])
            ++prefix;
        std::size_t suffix = 0;
        while (suffix < text.size() - prefix && suffix < written.size() - prefix &&
               text[text.size() - 1 - suffix] == written[written.size() - 1 - suffix])
            ++suffix;
        // A NUL is a byte of its line here; only a line break would reach another.
        const auto hasLineBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
        Require(!hasLineBreak(text.substr(prefix, text.size() - prefix - suffix)) &&
                    !hasLineBreak(std::string_view(written).substr(prefix, written.size() - prefix - suffix)),
                "a key that is there changes only within its own line");
        Require(after.size() == before.size(), "a key that is there changes only within its own line");
        expected[*place.key] = after[*place.key];
    } else {
        std::size_t prefix = 0;
        while (prefix < text.size() && text[prefix] == written[prefix])
            ++prefix;
        Require(std::string_view(written).ends_with(text.substr(prefix)),
                "new lines are inserted, nothing else changes");
        if (place.header) {
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(place.sectionLast) + 1, newLine);
        } else {
            expected.push_back("[" + std::string(section) + "]");
            expected.push_back(newLine);
        }
    }
    Require(after == expected, "the lines are those of the file with the key's line set or added");

    if (HoldableSection(section) && HoldableKey(key) && HoldableValue(value)) {
        Require(zynor::FindProfileValue(written, section, key) == std::string(value), "a written value reads back");
        for (const auto& [s, k] : named) {
            if (!(SameName(s, section) && SameName(k, key)))
                Require(zynor::FindProfileValue(written, s, k) == zynor::FindProfileValue(text, s, k),
                        "writing one key leaves the others as they read before");
        }
    }
    return 0;
}
