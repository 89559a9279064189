/*
 * Turns station texts into file names and paths. Characters are replaced or stripped, the base is
 * cut to a UTF-8 byte budget that leaves room for the suffix and extension, and numbered suffixes
 * are tried until a path is free. Content types map to extensions through a fixed table.
 */
#include "RecordingFileName.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withoutUnsafeCharacters(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'/')
            safe += u'_';
        else if (c.category() == QChar::Other_Control)
            safe += u' ';
        else
            safe += c;
    }
    safe = safe.simplified();
    // Repeated, so ". :x" loses its dot, its space and its colon and leaves "x".
    while (safe.startsWith(u'.') || safe.startsWith(u':'))
        safe = safe.mid(1).trimmed();
    return safe;
}

// The longest start of the text that takes at most maxBytes in UTF-8, never ending inside
// a character.
QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured as one character, so a four-byte character is never cut in
        // half.
        const qsizetype length = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype characterBytes = text.mid(end, length).toUtf8().size();
        if (bytes + characterBytes > maxBytes)
            break;
        bytes += characterBytes;
        end += length;
    }
    // Trimmed after the cut, so a name never ends in the space the cut left.
    return text.left(end).trimmed();
}

} // namespace

QString SafeFileName(const QString &base, const QString &extension, const QString &suffix)
{
    const QString ending = suffix + (extension.isEmpty() ? QString() : u'.' + withoutUnsafeCharacters(extension));
    // The ending's bytes come off the budget: " (2).mp3" takes 8, leaving the base 192 of 200.
    QString safeBase = cutToBytes(withoutUnsafeCharacters(base), MaxFileNameBytes - ending.toUtf8().size());
    // A base made only of stripped characters still gives a name.
    if (safeBase.isEmpty())
        safeBase = QStringLiteral("Untitled");
    return safeBase + ending;
}

// QDir::filePath hands back a name that Qt reads as absolute (one with a leading colon) in
// the folder's place, so the path is put together here.
std::optional<QString> FileInFolder(const QString &folder, const QString &name)
{
    if (!folder.startsWith(u'/') || name.isEmpty() || name == u'.' || name == QStringLiteral("..")
        || name.contains(u'/') || name.startsWith(u':')) {
        return std::nullopt;
    }
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean + name : clean + u'/' + name;
}

std::optional<QString> FreeFilePath(const QString &folder, const QString &base, const QString &extension)
{
    std::optional<QString> path = FileInFolder(folder, SafeFileName(base, extension));
    // A dangling symbolic link makes exists false but still holds the name, so it counts as taken;
    // the loop also ends once no valid path can be made.
    for (int number = 2; path && (QFileInfo::exists(*path) || QFileInfo(*path).isSymLink()); ++number)
        path = FileInFolder(folder, SafeFileName(base, extension, QStringLiteral(" (%1)").arg(number)));
    return path;
}

QString ExtensionForContentType(const QByteArray &contentType)
{
    // Parameters and case are dropped: "Audio/MPEG; charset=x" becomes "audio/mpeg".
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    static const std::pair<const char *, const char *> extensions[] = {
        {"audio/mpeg", "mp3"},       {"audio/mp3", "mp3"},    {"audio/mpeg3", "mp3"},  {"audio/x-mpeg", "mp3"},
        {"audio/aac", "aac"},        {"audio/aacp", "aac"},   {"audio/x-aac", "aac"},  {"audio/ogg", "ogg"},
        {"application/ogg", "ogg"},  {"audio/opus", "opus"},  {"audio/flac", "flac"},  {"audio/x-flac", "flac"},
        {"audio/wav", "wav"},        {"audio/x-wav", "wav"},  {"audio/wave", "wav"},   {"audio/webm", "webm"},
        {"video/mp2t", "ts"},        {"audio/mp4", "m4a"},
    };
    for (const auto &[known, extension] : extensions) {
        if (type == known)
            return QLatin1String(extension);
    }
    return QStringLiteral("bin");
}
