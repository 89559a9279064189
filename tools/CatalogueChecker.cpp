/*
 * Checks a catalogue directory category by category and collects what it finds. Each category's
 * names and links files are read. Every line of a readable links file is decoded and tested for
 * control characters and a scheme. When both files could be read, their line counts are recorded
 * and compared. Problems go into one CatalogueCheck with their kind, file, line and a report line
 * prefixed by the category's name. CheckReport then turns the counts and problems into text.
 */
#include "CatalogueChecker.h"

#include "CategoryNames.h"
#include "DataDirectory.h"
#include "LinkCodec.h"
#include "ListFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A size is reported when it is below this value, so a file of 1000 bytes is reported and one of
// 1001 bytes passes.
constexpr qint64 UpdateMinimumSize = 1001;
// A link longer than this many bytes is shown as its first 120 bytes followed by "...".
constexpr qsizetype ShownLinkLength = 120;

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isSchemeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
        || c == '.';
}

// "scheme:" as URIs begin: a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasScheme(const QByteArray &link)
{
    if (link.isEmpty() || !((link[0] >= 'a' && link[0] <= 'z') || (link[0] >= 'A' && link[0] <= 'Z')))
        return false;
    for (const char c : link) {
        if (c == ':')
            return true;
        if (!isSchemeCharacter(c))
            return false;
    }
    return false;
}

// The link as a report can show it: control characters and bytes above ASCII as \xNN, and
// very long links shortened.
QString shown(const QByteArray &link)
{
    QString text;
    for (const char c : link.left(ShownLinkLength)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a link that literally holds the text \x0a cannot be
        // mistaken for one holding a line feed, which is shown as \x0a with two lowercase hex
        // digits.
        text += isControl(c) || byte >= 0x80 || c == '\\' ? QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'))
                                                          : QString(QLatin1Char(c));
    }
    return link.size() > ShownLinkLength ? text + QStringLiteral("...") : text;
}

class Checker
{
public:
    explicit Checker(const QString &directory)
        : m_directory(directory)
    {
    }

    CatalogueCheck run()
    {
        for (int category = 0; category < CategoryCount; ++category)
            checkCategory(Category(category));
        // m_check is moved out, so each Checker serves one run.
        return std::move(m_check);
    }

private:
    void report(Category category, CatalogueProblem::Kind kind, const QString &file, qsizetype line,
                const QString &text)
    {
        m_check.problems.append({category, kind, file, line, QStringLiteral("%1: ").arg(CategoryName(category)) + text});
    }

    struct CatalogueFile {
        QString name;  // as the directory spells it
        std::optional<LineList> lines;
    };

    CatalogueFile readFile(Category category, const char *expectedName)
    {
        const QString path = DataFilePath(m_directory, QLatin1String(expectedName));
        // The name comes from the path that DataFilePath returns, not from expectedName.
        CatalogueFile file{QFileInfo(path).fileName(), ReadListFile(path)};
        if (!file.lines) {
            report(category, CatalogueProblem::MissingFile, file.name, 0,
                   file.name + QStringLiteral(" is missing or cannot be read"));
            // With no lines there is no size to check; the caller sees the missing lines and skips
            // the checks that need them.
            return file;
        }
        const qint64 size = QFileInfo(path).size();
        if (category != FavouritesCategory && size < UpdateMinimumSize)
            report(category, CatalogueProblem::SmallFile, file.name, 0,
                   QStringLiteral("%1 is %2 bytes; the catalogue update refuses files of 1000 bytes or less")
                       .arg(file.name)
                       .arg(size));
        return file;
    }

    void checkLinks(Category category, const CatalogueFile &file)
    {
        const LineList &links = *file.lines;
        for (qsizetype i = 0; i < links.size(); ++i) {
            const QByteArray link = DecodeStoredLink(links.view(i));
            const QString where = QStringLiteral("%1 line %2: the link ").arg(file.name).arg(i + 1);
            if (std::any_of(link.cbegin(), link.cend(), isControl))
                report(category, CatalogueProblem::ControlCharacter, file.name, i + 1,
                       where + QStringLiteral("decodes to text with control characters: \"") + shown(link) + u'"');
            if (!hasScheme(link))
                report(category, CatalogueProblem::NoScheme, file.name, i + 1,
                       where + QStringLiteral("has no scheme: \"") + shown(link) + u'"');
        }
    }

    void checkCategory(Category category)
    {
        const CategoryFiles &files = CatalogueFileNames[category];
        const CatalogueFile names = readFile(category, files.names);
        const CatalogueFile links = readFile(category, files.links);
        // Links are checked even when the names file is missing, so a broken links file is
        // reported either way.
        if (links.lines)
            checkLinks(category, links);
        // The counts and the length comparison need both files, so a category with a missing file
        // gets no entry in counts.
        if (!names.lines || !links.lines)
            return;
        const qsizetype nameCount = names.lines->size();
        const qsizetype linkCount = links.lines->size();
        m_check.counts.append({category, nameCount, linkCount});
        if (nameCount != linkCount)
            report(category, CatalogueProblem::LengthMismatch, QString(), 0,
                   QStringLiteral("%1 names but %2 links: the names and links files differ in length")
                       .arg(nameCount)
                       .arg(linkCount));
    }

    QString m_directory;
    CatalogueCheck m_check;
};

} // namespace

CatalogueCheck CheckCatalogue(const QString &directory)
{
    return Checker(directory).run();
}

QByteArray CheckReport(const CatalogueCheck &check)
{
    QString text;
    for (const CategoryStations &count : check.counts)
        text += QStringLiteral("%1: %2 stations\n").arg(CategoryName(count.category)).arg(count.names);
    for (const CatalogueProblem &problem : check.problems)
        text += problem.text + u'\n';
    text += check.problems.isEmpty() ? QStringLiteral("No problems found.\n")
                                     : QStringLiteral("%1 problem(s) found.\n").arg(check.problems.size());
    return text.toUtf8();
}
