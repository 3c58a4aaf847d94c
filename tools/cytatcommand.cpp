/*
 * Runs one zynor-cytat command from its arguments to its exit status. The arguments become a
 * CommandLine, and the typed phrase, author or topic is converted before anything is read, so
 * wrong usage ends early. The collection is then viewed as Windows-1250 bytes, and one branch
 * picks from it, or from the favourites, what was asked for. Listed lines pass through one lambda
 * that counts them and hands them to a Printer, and the count decides between status 0 and 1. The
 * Printer has to be destroyed before the output stream is checked, because its last lines are
 * written by its destructor.
 */
#include "tools/cytatcommand.h"

#include "core/authors.h"
#include "core/error.h"
#include "core/favourites.h"
#include "core/identity.h"
#include "core/linelist.h"
#include "core/matchingquotations.h"
#include "core/quotationofday.h"
#include "core/system.h"
#include "core/textbuffer.h"
#include "core/topicindex.h"
#include "platform/favouritesfile.h"
#include "platform/topicfile.h"
#include "tools/quotefileinput.h"
#include "tools/quotepicks.h"
#include "tools/terminaltext.h"
#include "tools/topichelp.h"
#include "tools/usageerror.h"

#include <limits>
#include <optional>
#include <string_view>

namespace zynor {

namespace {

// The text breaks off after its topics heading on purpose: RunCytat appends WrappedTopics() to it
// and converts the whole from UTF-8 for the terminal. The option rules and exit statuses told here
// are enforced in ParseCommandLine and RunCytat, so a change there needs one here too.
constexpr std::string_view kUsage = R"(Użycie: zynor-cytat [OPCJA]...
Wypisuje cytaty ze zbioru Zynora: jeden wylosowany, kilka, cytat dnia,
każdy, który zawiera wyrażenie, cytaty jednego autora lub na jeden temat
albo Twoje ulubione.

  -f PLIK                plik z cytatami, - to standardowe wejście; domyślnie
                         Twój własny zbiór ~/.local/share/zynor/cytaty.dbc,
                         jeśli istnieje, a jeśli nie, zbiór zainstalowany
                         z programem
  -n N                   N różnych cytatów wylosowanych (wszystkie
                         w losowej kolejności, gdy zbiór ma ich mniej)
  -d, --dnia             cytat dnia: przez cały dzień ten sam, jutro inny
      --powiadom         z -d: pokazuje cytat dnia jako powiadomienie pulpitu
                         zamiast go wypisać
  -m WYRAŻENIE           każdy cytat, który zawiera WYRAŻENIE, w kolejności
                         zbioru; litery od a do z bez względu na wielkość,
                         pozostałe znaki dokładnie, jak w wyszukiwaniu
                         programu
  -b, --bez-polskich     z -m: porównuje bez polskich znaków, więc „milosc”,
                         „MIŁOŚĆ” i „Miłość” znajdują „miłość”
  -a, --autor AUTOR      każdy cytat tego autora w kolejności zbioru: AUTOR
                         to całe imię i nazwisko albo początek nazwiska
                         jednego autora („slowacki”, „Mick”), bez względu na
                         polskie znaki i wielkość liter
      --autorzy          autorzy z liczbą ich cytatów, według nazwisk
                         w polskiej kolejności; cytaty, które nie podają
                         autora, to „Przysłowia i powiedzenia”
  -t, --temat TEMAT      każdy cytat na TEMAT, jeden z listy poniżej albo
                         jego początek („przyja” dla „przyjaźń”)
      --tematy           tematy z liczbą ich cytatów
  -u, --ulubione         Twoje ulubione cytaty, wybrane w programie
  -w, --wszystkie        z -m: każde słowo WYRAŻENIA (rozdzielone spacjami),
                         w dowolnej kolejności i w dowolnym miejscu cytatu;
                         część w cudzysłowie "..." to jedno słowo ze spacjami
      --color[=KIEDY]    zaznacza to, co znalazło -m, pogrubioną czerwienią,
                         jak grep; KIEDY to always (zawsze), never (nigdy)
                         albo auto (domyślnie: tylko na terminalu i gdy
                         zmienna NO_COLOR nie jest ustawiona)
  -c                     wypisuje tylko liczbę znalezionych cytatów (z -m,
                         -a, -t lub -u; samo -c: liczbę wszystkich cytatów)
  -h, --help             wyświetla tę pomoc i kończy
      --version          wyświetla wersję i kończy

Bez opcji wypisuje jeden cytat wylosowany tak, że każdy jest równie
prawdopodobny. Cytaty są wypisywane po jednym w wierszu w UTF-8, a jeśli
locale ma inne kodowanie, w tym kodowaniu; znak, którego tam nie ma, staje
się „?”. Locale C i POSIX oznaczają UTF-8. Na terminalu znak sterujący
w cytacie staje się „?”; do potoku i do pliku cytat trafia taki, jaki jest.

Plik z cytatami jest czytany tak, jak czyta go program: jego ostatni wiersz
zamyka plik i nigdy nie jest wypisywany, liczony, przeszukiwany ani
losowany. Plik w UTF-8 z polskimi znakami jest czytany jako UTF-8, każdy
inny jako Windows-1250, kodowanie zbioru.

Autor cytatu to tekst po ostatnim „ — ”, aż do „, „”, po którym następuje
tytuł utworu. Tematy pochodzą z pliku tematów obok pliku z cytatami
(tematy.txt obok cytaty.dbc), który zapisuje zynor-import. Ulubione są
w pliku ~/.local/share/zynor/ulubione.txt (dane/ulubione.txt w folderze
programu, do którego możesz pisać).

Aby przy każdym otwarciu terminala zobaczyć cytat, dopisz do ~/.bashrc:
  zynor-cytat --dnia

Aby po zalogowaniu zobaczyć cytat dnia w powiadomieniu, zaznacz w programie
„Cytat dnia przy logowaniu” w menu „Zynor”; uruchamia to przy logowaniu
  zynor-cytat -d --powiadom
Bez magistrali sesji D-Bus albo serwera powiadomień zynor-cytat --powiadom
mówi o tym w jednym wierszu i kończy z kodem 2.

Kod wyjścia:
  0  wypisano cytat (z -c: znaleziono co najmniej jeden)
  1  nic nie znaleziono, nie ma takiego autora albo zbiór jest pusty
  2  nie można odczytać pliku albo błędne użycie (w tym nieznany temat)

Tematy:
)";

// Auto is settled only when a phrase search runs, from what CytatWorld says about the output and
// NO_COLOR; the other two ignore both.
enum class ColorChoice { Auto, Always, Never };

// grep's own marks of a match, so a terminal set up for grep shows ours alike.
constexpr std::string_view kMarkStart = "\x1b[01;31m\x1b[K";
constexpr std::string_view kMarkEnd = "\x1b[m\x1b[K";

// The comparison is exact, so "Always" or an empty value after the equals sign is wrong usage. The
// message is composed in UTF-8 while the typed text is in the terminal's encoding, hence
// TypedAsUtf8.
ColorChoice ParseColorChoice(const std::string& text, const TerminalText& terminal)
{
    if (text == "auto")
        return ColorChoice::Auto;
    if (text == "always")
        return ColorChoice::Always;
    if (text == "never")
        return ColorChoice::Never;
    throw UsageError("--color przyjmuje always, never albo auto, a nie „" + terminal.TypedAsUtf8(text) + "”");
}

// The options as given, before any file is touched. An empty optional means the option was absent,
// which differs from an empty value: -m "" still sets phrase and so still selects the search. With
// nothing set, RunCytat draws one quotation.
struct CommandLine {
    // Absent means the default collection, and "-" means standard input. An empty name is refused
    // while parsing.
    std::optional<std::string> file;
    // At least 1 when present, since ParseCount refuses 0.
    std::optional<std::size_t> draws; // -n
    bool day = false;
    bool notify = false; // --powiadom
    std::optional<std::string> phrase; // as typed
    std::optional<std::string> author; // as typed
    bool authors = false;
    std::optional<std::string> topic; // as typed
    bool topics = false;
    bool favourites = false;
    bool withoutPolishLetters = false;
    bool everyWord = false;
    // The one valued option that may be repeated: the last one given wins.
    ColorChoice color = ColorChoice::Auto;
    // Modifies -m, -a, -t and -u, but is a mode of its own when none of them is given.
    bool countOnly = false;
    bool help = false;
    bool version = false;
};

std::size_t ParseCount(const std::string& text, const TerminalText& terminal)
{
    // A count beyond any collection simply means all of it.
    std::size_t value = 0;
    // Only the digits 0 to 9 pass, so a sign, a space or a decimal point is refused: "+3" and
    // "3.0" are both wrong usage.
    for (const char c : text) {
        if (c < '0' || c > '9')
            throw UsageError("-n wymaga liczby całkowitej większej od 0, a nie „" + terminal.TypedAsUtf8(text) + "”");
        const auto digit = static_cast<std::size_t>(c - '0');
        // Tests before multiplying, because unsigned overflow would wrap silently to a small
        // count. With a 64-bit size_t, 18446744073709551616 arrives at its last digit with value
        // 1844674407370955161, which exceeds (max - 6) / 10 = 1844674407370955160, so the result
        // sticks at the maximum. Further digits keep it there.
        value = value > (std::numeric_limits<std::size_t>::max() - digit) / 10 ? std::numeric_limits<std::size_t>::max()
                                                                              : value * 10 + digit;
    }
    // Empty text never enters the loop, so it has to be caught here along with "0" and "000".
    if (text.empty() || value == 0)
        throw UsageError("-n wymaga liczby całkowitej większej od 0, a nie „" + terminal.TypedAsUtf8(text) + "”");
    return value;
}

// The value of a long option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> LongValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name)
{
    const std::string& argument = arguments[i];
    // The character right after the name must be an equals sign, which keeps a longer option with
    // the same beginning from matching. For "--autor=Mick" the name has 7 characters and the value
    // starts at 8; "--autor=" gives an empty value, not an absent one.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    if (argument != name)
        return std::nullopt;
    if (i + 1 >= arguments.size())
        throw UsageError("opcja " + std::string(name) + " wymaga wartości");
    // Moves the caller's index onto the value, so the parsing loop does not take it for an option.
    // The value is accepted whatever it looks like, even when it starts with a dash.
    return arguments[++i];
}

// Tests whether the option was given, not whether it has text, so a second value is refused even
// after an empty first one.
void SetOnce(std::optional<std::string>& option, std::string value, const char* twice)
{
    if (option)
        throw UsageError(twice);
    option = std::move(value);
}

// Goes through the arguments once, then checks how the options combine. Errors leave as
// UsageError, which RunCytat turns into a message and status 2.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const TerminalText& terminal)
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
        } else if (argument == "--powiadom") {
            command.notify = true;
        } else if (argument == "--bez-polskich") {
            command.withoutPolishLetters = true;
        } else if (argument == "--autorzy") {
            command.authors = true;
        } else if (argument == "--tematy") {
            command.topics = true;
        } else if (argument == "--ulubione") {
            command.favourites = true;
        } else if (const auto value = LongValue(arguments, i, "--autor")) {
            SetOnce(command.author, *value, "można podać tylko jednego autora");
        } else if (const auto value = LongValue(arguments, i, "--temat")) {
            SetOnce(command.topic, *value, "można podać tylko jeden temat");
        } else if (argument == "--wszystkie") {
            command.everyWord = true;
        } else if (argument == "--color") {
            // A bare --color never takes the next argument as its value; the choice can only
            // follow an equals sign.
            command.color = ColorChoice::Auto;
        } else if (argument.starts_with("--color=")) {
            // "--color=" is 8 characters long, so "--color=always" passes "always" on.
            command.color = ParseColorChoice(argument.substr(8), terminal);
        } else if (argument.starts_with("--") && argument.size() > 2) {
            // Only the name is shown, up to the equals sign: "--kolor=x" is reported as --kolor. A
            // lone "--" is too short for this branch and is handled below.
            throw UsageError("nieznana opcja " + terminal.TypedAsUtf8(argument.substr(0, argument.find('='))));
        } else if (argument.size() < 2 || argument[0] != '-') {
            // Catches plain words, an empty argument and a single "-". The "-" of "-f -" does not
            // get here, because -f has already consumed it as its value.
            throw UsageError("nieoczekiwany argument „" + terminal.TypedAsUtf8(argument) + "”");
        } else if (argument == "--") {
            // "--" is allowed only as the last argument, since the command takes no operands that
            // could follow it.
            if (i + 1 < arguments.size())
                throw UsageError("nieoczekiwany argument „" + terminal.TypedAsUtf8(arguments[i + 1]) + "”");
        } else {
            // Letters may stand together ("-bc"); one that takes a value takes
            // the rest of the word ("-n3") or the next argument.
            for (std::size_t k = 1; k < argument.size(); ++k) {
                const char letter = argument[k];
                // Changes k or i of the enclosing loops, so it must be called at most once per
                // letter. In "-bn3" the letter n takes "3"; in "-bn 3" n is the last letter and
                // the next argument is taken. The reference argument still names the old word
                // after i moves.
                const auto takeValue = [&]() -> std::string {
                    if (k + 1 < argument.size()) {
                        std::string rest = argument.substr(k + 1);
                        // Ends the letter loop, so the characters of the value are not read as
                        // options.
                        k = argument.size();
                        return rest;
                    }
                    if (i + 1 >= arguments.size())
                        throw UsageError(std::string("opcja -") + letter + " wymaga wartości");
                    return arguments[++i];
                };
                switch (letter) {
                case 'h': command.help = true; break;
                case 'd': command.day = true; break;
                case 'b': command.withoutPolishLetters = true; break;
                case 'w': command.everyWord = true; break;
                case 'c': command.countOnly = true; break;
                case 'u': command.favourites = true; break;
                case 'a': SetOnce(command.author, takeValue(), "można podać tylko jednego autora"); break;
                case 't': SetOnce(command.topic, takeValue(), "można podać tylko jeden temat"); break;
                case 'f':
                    if (command.file)
                        throw UsageError("można podać tylko jeden plik z cytatami");
                    command.file = takeValue();
                    if (command.file->empty())
                        throw UsageError("nazwa pliku z cytatami jest pusta");
                    break;
                case 'n':
                    if (command.draws)
                        throw UsageError("-n można podać tylko raz");
                    command.draws = ParseCount(takeValue(), terminal);
                    break;
                case 'm':
                    if (command.phrase)
                        throw UsageError("można podać tylko jedno wyrażenie");
                    command.phrase = takeValue();
                    break;
                default:
                    throw UsageError("nieznana opcja -" + terminal.TypedAsUtf8(std::string(1, letter)));
                }
            }
        }
    }
    // Help and version come before the combination checks, so "-h -n 3 -d" shows the help. Unknown
    // options and bad values have already thrown by now.
    if (command.help || command.version)
        return command;
    // Tells whether -c has something to modify. "-c -m x" is therefore one mode, while "-c -d"
    // adds up to two and is refused.
    const bool counted = command.phrase || command.author || command.topic || command.favourites;
    const int modes = (command.draws ? 1 : 0) + (command.day ? 1 : 0) + (command.phrase ? 1 : 0) +
                      (command.author ? 1 : 0) + (command.authors ? 1 : 0) + (command.topic ? 1 : 0) +
                      (command.topics ? 1 : 0) + (command.favourites ? 1 : 0) + (command.countOnly && !counted ? 1 : 0);
    if (modes > 1)
        throw UsageError("-n, -d, -m, -a, -t, -u, --autorzy, --tematy i samo -c wykluczają się nawzajem");
    if (command.notify && (!command.day || command.countOnly))
        throw UsageError("--powiadom działa tylko z -d");
    if (command.withoutPolishLetters && !command.phrase)
        throw UsageError("-b działa tylko z -m WYRAŻENIE");
    if (command.everyWord && !command.phrase)
        throw UsageError("-w działa tylko z -m WYRAŻENIE");
    return command;
}

// Reads a stream to its end, such as a pipe given as "-".
TextBuffer ReadStream(std::istream& in)
{
    // The length of a stream is not known beforehand, so the buffer starts at 64 KiB and doubles
    // whenever it is full.
    TextBuffer data(65536);
    std::size_t used = 0;
    for (;;) {
        // Without room left, sgetn would be asked for 0 bytes and its 0 would pass for the end of
        // the stream, cutting the text short.
        if (used == data.Capacity())
            data.Grow(data.Capacity() * 2);
        // Reads from the stream's buffer directly, so no characters are skipped or translated by
        // formatted input. A short read is not the end; only a result of 0 or less is.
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
    // Keeps references only, so the stream and the terminal text must outlive the printer.
    Printer(std::ostream& out, const TerminalText& terminal) : m_out(out), m_terminal(terminal) {}
    ~Printer() { Flush(); }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The marks must be in order, must not overlap and must lie within the line, or the unsigned
    // mark.begin - done would wrap. For "abcde" with the mark 1 to 3 it writes "a", the start
    // mark, "bc", the end mark and "de".
    void Line(std::string_view line, const std::vector<TextRange>& marks = {})
    {
        std::size_t done = 0;
        for (const TextRange& mark : marks) {
            m_terminal.Append(m_pending, line.substr(done, mark.begin - done));
            // The colour sequences bypass the terminal's Append, which on a terminal masks control
            // characters and would spoil them.
            m_pending += kMarkStart;
            m_terminal.Append(m_pending, line.substr(mark.begin, mark.end - mark.begin));
            m_pending += kMarkEnd;
            done = mark.end;
        }
        m_terminal.Append(m_pending, line.substr(done));
        m_pending += '\n';
        // The text is kept until 64 KiB have gathered, so a long listing costs few writes. The
        // rest waits for the destructor.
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

// A message of the tool's own, written in UTF-8, on standard error.
void Say(const CytatWorld& world, const std::string& message)
{
    // Messages are put together in UTF-8 and converted once, here, so the parts passed in must
    // already be UTF-8.
    world.err << world.terminal.FromUtf8("zynor-cytat: " + message + "\n");
}

// Returns the failure status, so a caller can report and leave in one statement.
int Fail(const CytatWorld& world, const std::string& message)
{
    Say(world, message);
    return kCytatFailed;
}

int CannotOpen(const CytatWorld& world, const std::string& path)
{
    return Fail(world, "nie można otworzyć pliku " + world.terminal.TypedAsUtf8(path) + ": " + WhyUnreadable(path));
}

// Windows-1250 text from a file, as UTF-8 for a message.
std::string Utf8Of(std::string_view cp1250)
{
    // Made once, on the first call, and shared by all later ones.
    static const TerminalText utf8 = TerminalText::Utf8();
    std::string text;
    utf8.Append(text, cp1250);
    return text;
}

std::string ListOf(const std::vector<std::string_view>& names)
{
    std::string list;
    for (const std::string_view name : names)
        list += (list.empty() ? "" : ", ") + Utf8Of(name);
    return list;
}

// What was typed, as Windows-1250 bytes.
std::string Typed(const CytatWorld& world, const std::string& typed, const char* what)
{
    // The collection is compared as Windows-1250 bytes, so the typed text needs the same form
    // before it can match.
    const auto bytes = world.terminal.ToCp1250(typed);
    if (!bytes)
        throw UsageError(std::string(what) + " nie jest poprawnym tekstem w kodowaniu terminala");
    return *bytes;
}

// The topic typed: a fixed vocabulary, so one it does not name is wrong usage.
std::size_t TypedTopic(const CytatWorld& world, const std::string& typed)
{
    std::vector<std::size_t> candidates;
    // FindTopic fills candidates when the text fits several topics. That leaves three outcomes:
    // one topic, an ambiguous beginning whose possible topics are listed, or a word with no
    // candidates.
    if (const auto topic = FindTopic(Typed(world, typed, "temat"), &candidates))
        return *topic;
    const std::string shown = world.terminal.TypedAsUtf8(typed);
    if (candidates.empty())
        throw UsageError("nie ma tematu „" + shown + "” (listę tematów wyświetla zynor-cytat --help)");
    std::vector<std::string_view> names;
    for (const std::size_t topic : candidates)
        names.emplace_back(TopicNames()[topic]);
    throw UsageError("temat „" + shown + "” może oznaczać: " + ListOf(names));
}

} // namespace

int RunCytat(const std::vector<std::string>& arguments, const CytatWorld& world)
{
    CommandLine command;
    std::string phrase;
    std::string author;
    std::optional<std::size_t> topic;
    try {
        command = ParseCommandLine(arguments, world.terminal);
        if (command.phrase)
            phrase = Typed(world, *command.phrase, "wyrażenie");
        if (command.author)
            author = Typed(world, *command.author, "nazwa autora");
        if (command.topic)
            topic = TypedTopic(world, *command.topic);
    } catch (const UsageError& error) {
        // Reports wrong usage before a file is opened or standard input is read, so a mistyped
        // option does not wait on a pipe.
        return Fail(world, error.Message() + "\nOpis opcji wyświetla zynor-cytat --help.");
    }
    if (command.help) {
        world.out << world.terminal.FromUtf8(std::string(kUsage) + WrappedTopics());
        return kCytatShown;
    }
    if (command.version) {
        world.out << "zynor-cytat (" << ProgramName << ' ' << ProgramVersion << ")\n";
        return kCytatShown;
    }

    // The favourites are texts of their own, whatever the collection.
    Favourites favourites;
    // A pipe or a FIFO given on purpose is read like a file.
    const std::string file = command.file.value_or(world.defaultCollection);
    // A regular file is mapped, so nothing is copied however large it is.
    TextBuffer text;
    // Stays empty unless -t or --tematy is given with a real file.
    TaggedQuotations tagged;
    // Whichever file fails, the message names it and says why.
    std::string reading = command.favourites ? world.favouritesFile : file;
    try {
        if (command.favourites)
            favourites = ReadFavourites(world.favouritesFile);
        else if (file == "-")
            text = ReadStream(world.in);
        else if (!MapFileContents(file, text, MappedReading::OncePass) &&
                 !ReadFileContents(file, FileKind::AnyStream, text))
            return CannotOpen(world, file);
        // The topic file is found from the path of the collection, and standard input has no path.
        // The name in reading is changed before the file is read, so that the catch below blames
        // the topic file and not the collection.
        if ((command.topic || command.topics) && file != "-") {
            reading = TopicFileFor(file);
            tagged = ReadTopicFile(reading);
        }
    } catch (const Error&) {
        return CannotOpen(world, reading);
    }
    // Holds a converted copy only when the file counts as UTF-8; otherwise bytes looks straight
    // into the file's own text. Both owners must live as long as bytes, because the lines, indexes
    // and matches below are offsets or views into it.
    const std::optional<std::string> fromUtf8 = Utf8AsCp1250(text.View());
    const std::string_view bytes = fromUtf8 ? std::string_view(*fromUtf8) : text.View();
    // Where the quotations come from, for a message.
    const std::string where = file == "-" ? "na standardowym wejściu" : "w pliku " + world.terminal.TypedAsUtf8(file);

    int status = kCytatNone;
    {
        // Lives in this inner block so that its destructor hands over the last lines before the
        // stream is flushed and tested below.
        Printer printer(world.out, world.terminal);
        std::size_t found = 0;
        // Counts even when nothing is printed, since both -c and the exit status rest on found.
        // The line may be a temporary string, because the printer copies it before returning.
        const auto list = [&](std::string_view line, const std::vector<TextRange>& marks = {}) {
            ++found;
            if (!command.countOnly)
                printer.Line(line, marks);
        };
        // The closing line is never a quotation.
        const auto quotations = [&] {
            std::vector<LineSpan> lines = SplitLineSpans(bytes);
            // pop_back on an empty vector is undefined, hence the test. Three lines leave two
            // quotations, and a single line leaves none.
            if (!lines.empty())
                lines.pop_back();
            return lines;
        };
        const auto line = [&](const LineSpan& span) { return bytes.substr(span.offset, span.length); };
        if (command.favourites) {
            for (const std::string_view favourite : favourites.Texts())
                list(favourite);
            if (found == 0 && !command.countOnly)
                Say(world, "nie ma ulubionych cytatów w pliku " + world.terminal.TypedAsUtf8(world.favouritesFile));
        } else if (command.author || command.authors) {
            const std::vector<LineSpan> lines = quotations();
            const AuthorIndex index(bytes, lines);
            std::vector<std::size_t> candidates;
            // An ambiguous name gives no author but fills candidates. Unlike an ambiguous topic it
            // is not wrong usage: it depends on the collection, so found stays 0 and the status is
            // 1.
            const auto chosen = command.author ? index.Find(author, &candidates) : std::nullopt;
            if (command.authors) {
                // Here found counts authors, not quotations; -c cannot be combined with this list.
                for (const AuthorIndex::Author& each : index.Authors())
                    list(each.name + " (" + std::to_string(each.count) + ")");
            } else if (chosen) {
                for (const std::uint32_t q : index.Quotations(index.Authors()[*chosen]))
                    list(line(lines[q]));
            } else if (candidates.empty()) {
                Say(world, "nie ma autora „" + world.terminal.TypedAsUtf8(*command.author) + "” " + where);
            } else {
                std::vector<std::string_view> names;
                for (const std::size_t c : candidates)
                    names.emplace_back(index.Authors()[c].name);
                Say(world, "„" + world.terminal.TypedAsUtf8(*command.author) + "” może oznaczać: " + ListOf(names));
            }
        } else if (command.topic || command.topics) {
            const std::vector<LineSpan> lines = quotations();
            const TopicIndex index(bytes, lines, tagged);
            if (index.Empty()) {
                Say(world, "cytaty " + where + " nie mają tematów");
            } else if (topic) {
                for (const std::uint32_t q : index.Quotations(*topic))
                    list(line(lines[q]));
            } else {
                // Topics without quotations are left out, so found counts only those shown.
                for (std::size_t t = 0; t < kTopics.size(); ++t) {
                    if (!index.Quotations(t).empty())
                        list(TopicNames()[t] + " (" + std::to_string(index.Quotations(t).size()) + ")");
                }
            }
        } else if (command.phrase || command.countOnly) {
            // A lone -c also comes here, with phrase never filled in; the help promises the number
            // of all quotations for it.
            const SearchRule rule =
                command.withoutPolishLetters ? SearchRule::WithoutPolishLetters : SearchRule::LettersAToZ;
            const LineMatcher matcher(phrase, rule, command.everyWord ? WordRule::EveryWord : WordRule::WholePhrase,
                                      bytes);
            // Automatic colour needs both a terminal and no NO_COLOR, while "always" colours a
            // pipe too. Under -c no line is printed, so working out the marks would be wasted.
            const bool marked = !command.countOnly && (command.color == ColorChoice::Always ||
                                                       (command.color == ColorChoice::Auto && world.outIsTerminal && !world.noColor));
            ForEachMatchingQuotation(bytes, matcher, [&](std::size_t offset, std::size_t length) {
                const std::string_view text = bytes.substr(offset, length);
                // The marks are positions within this quotation, not within the whole collection,
                // as Printer::Line expects.
                list(text, marked ? matcher.Marks(text) : std::vector<TextRange>());
            });
        } else {
            const std::vector<LineSpan> lines = quotations();
            // Leaves before a quotation is picked, because an empty collection has no index to
            // give.
            if (lines.empty()) {
                Say(world, "nie ma cytatów " + where);
                return kCytatNone;
            }
            // The day's pick depends only on the number of quotations and the date, so it repeats
            // all day while the collection keeps its size. Otherwise -n gives the number of draws,
            // or 1 without it.
            const std::vector<std::size_t> chosen = command.day
                                                        ? std::vector<std::size_t>{QuotationOfTheDay(lines.size(), world.today)}
                                                        : DrawDifferent(lines.size(), command.draws.value_or(1), world.random);
            // --powiadom requires -d, so chosen holds exactly one index. Nothing is printed, and
            // the notifier's result becomes the exit status; notify must be set, as calling an
            // empty std::function throws.
            if (command.notify)
                return world.notify(Utf8Of(line(lines[chosen.front()])));
            for (const std::size_t index : chosen)
                list(line(lines[index]));
        }
        // Written straight to the stream, which is in order because the printer received no lines
        // under -c.
        if (command.countOnly)
            world.out << found << '\n';
        status = found > 0 ? kCytatShown : kCytatNone;
    }
    // A full disk or similar may show only when the buffered output is pushed out, so the stream
    // is tested after the flush. A failed write then overrides the status found above.
    world.out.flush();
    if (!world.out)
        return Fail(world, "błąd zapisu na standardowe wyjście");
    return status;
}

} // namespace zynor
