/*
 * Runs the catalogue tool's command line. RunCatalogueTool takes the first argument as the
 * command, looks it up in a table and passes the remaining arguments to its handler, which returns
 * the exit code. Handlers print results as raw bytes on standard output and messages on standard
 * error, prefixed with the program name; usage mistakes go through usageError, which adds a hint
 * and yields ToolBadUsage. encode and decode share convertLinks and operandsOf, and build parses
 * its own options into a map and hands a CatalogueBuild to BuildCatalogue. export and check call
 * ExportCategory and CheckCatalogue and print what these return.
 */
#include "ToolCommands.h"

#include "CatalogueBuilder.h"
#include "CatalogueChecker.h"
#include "CatalogueExport.h"
#include "CategoryNames.h"
#include "InputLines.h"
#include "LinkCodec.h"
#include "M3uPlaylist.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char ProgramName[] = "quillo-catalogue";

const char UsageText[] =
    "Usage: quillo-catalogue COMMAND [ARGUMENTS]\n"
    "\n"
    "Builds, reads and checks the station catalogue files of Quillo Vela.\n"
    "\n"
    "Commands:\n"
    "  encode [LINK...]    print the encoded form of each link, one per line\n"
    "  decode [TEXT...]    print the link that each encoded text holds, one per line\n"
    "  build --tv FILE --radio FILE --cams FILE [--favourites FILE] --out DIR [--version TEXT]\n"
    "                      write the names and links files of each category from a\n"
    "                      playlist, and quillomain.ver holding exactly TEXT\n"
    "  export DIR CATEGORY print a category of the catalogue in DIR as an M3U playlist\n"
    "  check DIR           report what is wrong with the catalogue in DIR\n"
    "\n"
    "encode and decode read lines from standard input when given no arguments. \"--\" ends\n"
    "the options, so that a link may begin with \"-\"; an empty argument is the empty link.\n"
    "Playlists may be M3U/M3U8, PLS, XSPF, ASX, or lines of name<TAB>link; the content tells which.\n"
    "CATEGORY is tv, radio, cams or favourites.\n"
    "\n"
    "Exit status: 0 on success, 1 for bad input or a catalogue with problems, 2 for bad usage.\n";

void writeOut(const QByteArray &bytes)
{
    // fwrite sends the bytes out as they are, with no conversion, and zero bytes included.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void writeError(const QString &message)
{
    // Messages are converted to the local 8-bit encoding for the terminal.
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.toLocal8Bit().constData());
}

int usageError(const QString &message)
{
    writeError(message);
    std::fprintf(stderr, "Try '%s --help'.\n", ProgramName);
    return ToolBadUsage;
}

int help()
{
    writeOut(UsageText);
    return ToolSuccess;
}

QString pathFrom(const QByteArray &argument)
{
    // Arguments become paths through the local file name encoding, so a path given on the command
    // line names the same file here.
    return QFile::decodeName(argument);
}

bool isHelp(const QByteArray &argument)
{
    return argument == "--help" || argument == "-h";
}

QByteArray readStandardInput()
{
    QFile input;
    // When standard input cannot be opened, the result is empty, which gives no lines and no
    // output.
    return input.open(stdin, QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

// The operands of a command that takes no options: every argument after "--", and every
// one before it that does not look like an option. Nothing when an unknown option was met
// or help was asked for; the exit code is then in exit.
std::optional<QByteArrayList> operandsOf(const QByteArrayList &arguments, int &exit)
{
    QByteArrayList operands;
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        if (!optionsEnded && argument == "--") {
            // After "--" every argument is an operand, including "--help" and a second "--".
            optionsEnded = true;
        } else if (!optionsEnded && isHelp(argument)) {
            exit = help();
            return std::nullopt;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith('-')) {
            exit = usageError(QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(argument)));
            return std::nullopt;
        } else {
            operands.append(argument);
        }
    }
    return operands;
}

int convertLinks(const QByteArrayList &arguments, const std::function<QByteArray(const QByteArray &)> &convert)
{
    int exit = ToolSuccess;
    std::optional<QByteArrayList> operands = operandsOf(arguments, exit);
    if (!operands)
        return exit;
    // Giving only "--" still leaves no operands, so standard input is read then as well; an empty
    // argument is one operand, the empty link.
    const QList<QByteArray> items = operands->isEmpty() ? SplitInputLines(readStandardInput()) : *operands;
    for (const QByteArray &item : items)
        writeOut(convert(item) + '\n');
    return ToolSuccess;
}

int encode(const QByteArrayList &arguments)
{
    return convertLinks(arguments, [](const QByteArray &link) { return EncodeLinkForStorage(link); });
}

int decode(const QByteArrayList &arguments)
{
    return convertLinks(arguments, [](const QByteArray &text) { return DecodeStoredLink(text); });
}

// The options of build, each given once, as "--name VALUE" or "--name=VALUE".
int parseBuildOptions(const QByteArrayList &arguments, std::map<QByteArray, QByteArray> &options)
{
    static const QByteArrayList Known{"--tv", "--radio", "--cams", "--favourites", "--out", "--version"};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        const qsizetype equals = argument.indexOf('=');
        // The name ends at the first "=", so "--version=a=b" gives --version the value "a=b".
        const QByteArray name = equals < 0 ? argument : argument.first(equals);
        if (!Known.contains(name))
            return usageError(QStringLiteral("build does not take '%1'").arg(QString::fromLocal8Bit(argument)));
        if (options.count(name))
            return usageError(QStringLiteral("%1 is given twice").arg(QString::fromLatin1(name)));
        if (equals >= 0) {
            options[name] = argument.sliced(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, so "--out --tv" sets
            // --out to "--tv".
            options[name] = arguments[++i];
        } else {
            return usageError(QStringLiteral("%1 needs a value").arg(QString::fromLatin1(name)));
        }
    }
    // The favourites and version options may be left out; the four others must all be given.
    for (const char *required : {"--tv", "--radio", "--cams", "--out"}) {
        if (!options.count(required))
            return usageError(QStringLiteral("build needs %1").arg(QLatin1String(required)));
    }
    return ToolSuccess;
}

int build(const QByteArrayList &arguments)
{
    // Help is looked for among all arguments, values included, so "--version -h" prints the usage.
    if (std::any_of(arguments.cbegin(), arguments.cend(), isHelp))
        return help();
    std::map<QByteArray, QByteArray> options;
    if (const int exit = parseBuildOptions(arguments, options); exit != ToolSuccess)
        return exit;

    CatalogueBuild request;
    request.outputDirectory = pathFrom(options["--out"]);
    // Sources are added in this order, tv, radio, cams, favourites, whatever their order on the
    // command line.
    const std::pair<const char *, Category> sources[] = {
        {"--tv", TvCategory}, {"--radio", RadioCategory}, {"--cams", CamsCategory}, {"--favourites", FavouritesCategory}};
    for (const auto &[option, category] : sources) {
        if (options.count(option))
            request.sources.append({category, pathFrom(options[option])});
    }
    if (options.count("--version"))
        request.version = options["--version"];

    if (const std::optional<QString> error = BuildCatalogue(request)) {
        writeError(*error);
        return ToolBadInput;
    }
    return ToolSuccess;
}

int exportCategory(const QByteArrayList &arguments)
{
    int exit = ToolSuccess;
    const std::optional<QByteArrayList> operands = operandsOf(arguments, exit);
    if (!operands)
        return exit;
    if (operands->size() != 2)
        return usageError(QStringLiteral("export needs DIR and CATEGORY"));
    const std::optional<Category> category = CategoryNamed(operands->at(1));
    if (!category)
        return usageError(QStringLiteral("'%1' is not a category: use tv, radio, cams or favourites")
                              .arg(QString::fromLocal8Bit(operands->at(1))));

    const CategoryExport exported = ExportCategory(pathFrom(operands->at(0)), *category);
    if (exported.error) {
        writeError(*exported.error);
        return ToolBadInput;
    }
    // The playlist is printed even when stations are left out; those stations go to standard error
    // and make the exit code ToolBadInput.
    writeOut(M3uText(exported.stations));
    for (const QString &line : exported.leftOut)
        writeError(line);
    return exported.leftOut.isEmpty() ? ToolSuccess : ToolBadInput;
}

int check(const QByteArrayList &arguments)
{
    int exit = ToolSuccess;
    const std::optional<QByteArrayList> operands = operandsOf(arguments, exit);
    if (!operands)
        return exit;
    if (operands->size() != 1)
        return usageError(QStringLiteral("check needs one DIR"));
    const QString directory = pathFrom(operands->at(0));
    // A missing directory counts as bad input, not bad usage, and no report is printed for it.
    if (!QFileInfo(directory).isDir()) {
        writeError(directory + QStringLiteral(": no such directory"));
        return ToolBadInput;
    }
    const CatalogueCheck result = CheckCatalogue(directory);
    writeOut(CheckReport(result));
    // Any problem found, even a single small file, makes the exit code ToolBadInput.
    return result.problems.isEmpty() ? ToolSuccess : ToolBadInput;
}

} // namespace

int RunCatalogueTool(const QByteArrayList &arguments)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QByteArray &command = arguments.first();
    // "help", "--help" and "-h" are recognised here only as the first argument; each handler looks
    // for help on its own.
    if (isHelp(command) || command == "help")
        return help();

    using Command = int (*)(const QByteArrayList &);
    static const std::map<QByteArray, Command> Commands{
        {"encode", encode}, {"decode", decode}, {"build", build}, {"export", exportCategory}, {"check", check}};
    const auto found = Commands.find(command);
    if (found == Commands.end())
        return usageError(QStringLiteral("unknown command '%1'").arg(QString::fromLocal8Bit(command)));
    const int exit = found->second(arguments.sliced(1));
    // Standard output is flushed for every command, whatever its exit code.
    std::fflush(stdout);
    return exit;
}
