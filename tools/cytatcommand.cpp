#include "tools/cytatcommand.h"

#include "core/identity.h"
#include "core/linelist.h"
#include "core/matchingquotations.h"
#include "core/system.h"
#include "core/textbuffer.h"
#include "tools/quotepicks.h"
#include "tools/terminaltext.h"
#include "tools/usageerror.h"

#include <limits>
#include <optional>
#include <string_view>

namespace zynor {

namespace {

constexpr std::string_view kUsage = R"(Usage: zynor-cytat [OPTION]...
Prints quotations from the Zynor collection: one drawn at random, several,
the quotation of the day, or every one that contains a phrase.

  -f FILE                the quote file to read, - for standard input; by
                         default your own collection
                         ~/.local/share/zynor/cytaty.dbc when it exists,
                         otherwise the one installed with the program
  -n N                   N different quotations drawn at random (all of them,
                         in random order, when the collection holds fewer)
  -d, --dnia             the quotation of the day: the same one all day long,
                         another one tomorrow
  -m PHRASE              every quotation that contains PHRASE, in the order
                         of the collection; the letters a to z match
                         regardless of case, every other character only
                         itself, as in the program's search
  -b, --bez-polskich     with -m: compare without Polish letters, so "milosc",
                         "MIŁOŚĆ" and "Miłość" each find "miłość"
  -c                     print only the number of quotations found (with no
                         -m, of all quotations)
  -h, --help             show this help and exit
      --version          show the version and exit

Without options one quotation drawn at random is printed, every one equally
likely. Quotations are printed one per line in UTF-8, or in the locale's
encoding where that is another; a character that cannot be shown there
becomes '?'. The quote file is read as the program reads it: its last line
closes the file and is never printed, counted, searched or drawn.

For a quotation each time a terminal opens, add to ~/.bashrc:
  zynor-cytat --dnia

Exit status: 0 a quotation printed (with -c: at least one found), 1 none
found or the collection is empty, 2 the file cannot be read or wrong usage.
)";

struct CommandLine {
    std::optional<std::string> file;
    std::optional<std::size_t> draws; // -n
    bool day = false;
    std::optional<std::string> phrase; // as typed
    bool withoutPolishLetters = false;
    bool countOnly = false;
    bool help = false;
    bool version = false;
};

std::size_t ParseCount(const std::string& text)
{
    // A count beyond any collection simply means all of it.
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            throw UsageError("-n needs a whole number above 0, not '" + text + "'");
        const auto digit = static_cast<std::size_t>(c - '0');
        value = value > (std::numeric_limits<std::size_t>::max() - digit) / 10 ? std::numeric_limits<std::size_t>::max()
                                                                              : value * 10 + digit;
    }
    if (text.empty() || value == 0)
        throw UsageError("-n needs a whole number above 0, not '" + text + "'");
    return value;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (argument == "--dnia") {
            command.day = true;
        } else if (argument == "--bez-polskich") {
            command.withoutPolishLetters = true;
        } else if (argument.starts_with("--") && argument.size() > 2) {
            throw UsageError("unknown option " + argument.substr(0, argument.find('=')));
        } else if (argument.size() < 2 || argument[0] != '-') {
            throw UsageError("unexpected argument '" + argument + "'");
        } else if (argument == "--") {
            if (i + 1 < arguments.size())
                throw UsageError("unexpected argument '" + arguments[i + 1] + "'");
        } else {
            // Letters may stand together ("-bc"); one that takes a value takes
            // the rest of the word ("-n3") or the next argument.
            for (std::size_t k = 1; k < argument.size(); ++k) {
                const char letter = argument[k];
                const auto takeValue = [&]() -> std::string {
                    if (k + 1 < argument.size()) {
                        std::string rest = argument.substr(k + 1);
                        k = argument.size();
                        return rest;
                    }
                    if (i + 1 >= arguments.size())
                        throw UsageError(std::string("option -") + letter + " needs a value");
                    return arguments[++i];
                };
                switch (letter) {
                case 'h': command.help = true; break;
                case 'd': command.day = true; break;
                case 'b': command.withoutPolishLetters = true; break;
                case 'c': command.countOnly = true; break;
                case 'f':
                    if (command.file)
                        throw UsageError("only one quote file can be given");
                    command.file = takeValue();
                    if (command.file->empty())
                        throw UsageError("the quote file name is empty");
                    break;
                case 'n':
                    if (command.draws)
                        throw UsageError("-n can be given once");
                    command.draws = ParseCount(takeValue());
                    break;
                case 'm':
                    if (command.phrase)
                        throw UsageError("only one phrase can be given");
                    command.phrase = takeValue();
                    break;
                default:
                    throw UsageError(std::string("unknown option -") + letter);
                }
            }
        }
    }
    if (command.help || command.version)
        return command;
    const int modes = (command.draws ? 1 : 0) + (command.day ? 1 : 0) + (command.phrase || command.countOnly ? 1 : 0);
    if (modes > 1)
        throw UsageError("-n, -d and -m (or -c) cannot go together");
    if (command.withoutPolishLetters && !command.phrase)
        throw UsageError("-b goes with -m PHRASE");
    return command;
}

// Reads a stream to its end, such as a pipe given as "-".
TextBuffer ReadStream(std::istream& in)
{
    TextBuffer data(65536);
    std::size_t used = 0;
    for (;;) {
        if (used == data.Capacity())
            data.Grow(data.Capacity() * 2);
        const std::streamsize got =
            in.rdbuf()->sgetn(data.Data() + used, static_cast<std::streamsize>(data.Capacity() - used));
        if (got <= 0)
            break;
        used += static_cast<std::size_t>(got);
        data.SetSize(used);
    }
    return data;
}

// Writes the printed lines in large pieces.
class Printer final {
public:
    Printer(std::ostream& out, const TerminalText& terminal) : m_out(out), m_terminal(terminal) {}
    ~Printer() { Flush(); }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void Line(std::string_view line)
    {
        m_terminal.Append(m_pending, line);
        m_pending += '\n';
        if (m_pending.size() >= 65536)
            Flush();
    }
    void Flush()
    {
        m_out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
        m_pending.clear();
    }

private:
    std::ostream& m_out;
    const TerminalText& m_terminal;
    std::string m_pending;
};

int Fail(const CytatWorld& world, const std::string& message)
{
    world.err << "zynor-cytat: " << message << '\n';
    return kCytatFailed;
}

} // namespace

int RunCytat(const std::vector<std::string>& arguments, const CytatWorld& world)
{
    CommandLine command;
    std::string phrase;
    try {
        command = ParseCommandLine(arguments);
        if (command.phrase) {
            const auto bytes = world.terminal.ToCp1250(*command.phrase);
            if (!bytes)
                throw UsageError("the phrase is not valid text in the terminal's encoding");
            phrase = *bytes;
        }
    } catch (const UsageError& error) {
        world.err << "zynor-cytat: " << error.Message() << "\nTry 'zynor-cytat --help'.\n";
        return kCytatFailed;
    }
    if (command.help) {
        // The help's own letters, written here in UTF-8, reach the terminal as
        // the quotations do.
        Printer printer(world.out, world.terminal);
        const TerminalText source = TerminalText::Utf8();
        ForEachLine(kUsage, [&](std::size_t offset, std::size_t length) {
            printer.Line(source.ToCp1250(kUsage.substr(offset, length)).value_or(std::string()));
        });
        return kCytatShown;
    }
    if (command.version) {
        world.out << "zynor-cytat (" << ProgramName << ' ' << ProgramVersion << ")\n";
        return kCytatShown;
    }

    // A pipe or a FIFO given on purpose is read like a file.
    const std::string file = command.file.value_or(world.defaultCollection);
    // A regular file is mapped, so nothing is copied however large it is.
    TextBuffer text;
    if (file == "-")
        text = ReadStream(world.in);
    else if (!MapFileContents(file, text, MappedReading::OncePass) && !ReadFileContents(file, FileKind::AnyStream, text))
        return Fail(world, "Cannot open file " + file);
    const std::string_view bytes = text.View();

    int status = kCytatNone;
    {
        Printer printer(world.out, world.terminal);
        if (command.phrase || command.countOnly) {
            const SearchRule rule =
                command.withoutPolishLetters ? SearchRule::WithoutPolishLetters : SearchRule::LettersAToZ;
            std::size_t found = 0;
            ForEachMatchingQuotation(bytes, phrase, rule, [&](std::size_t offset, std::size_t length) {
                ++found;
                if (!command.countOnly)
                    printer.Line(bytes.substr(offset, length));
            });
            if (command.countOnly)
                world.out << found << '\n';
            status = found > 0 ? kCytatShown : kCytatNone;
        } else {
            // The closing line is never drawn.
            std::vector<LineSpan> lines = SplitLineSpans(bytes);
            if (!lines.empty())
                lines.pop_back();
            if (lines.empty()) {
                world.err << "zynor-cytat: no quotations in " << file << '\n';
                return kCytatNone;
            }
            const std::vector<std::size_t> chosen = command.day
                                                        ? std::vector<std::size_t>{QuotationOfTheDay(lines.size(), world.today)}
                                                        : DrawDifferent(lines.size(), command.draws.value_or(1), world.random);
            for (const std::size_t index : chosen)
                printer.Line(bytes.substr(lines[index].offset, lines[index].length));
            status = kCytatShown;
        }
    }
    world.out.flush();
    if (!world.out)
        return Fail(world, "Stream write error");
    return status;
}

} // namespace zynor
