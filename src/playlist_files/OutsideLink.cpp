/*
 * Sorts a link or path that comes from outside into a stream, a playlist to read, or a refusal
 * with a one-sentence reason. CheckOutsideLink trims and screens the text, then branches on
 * whether it starts with a scheme. Text without a scheme is a path: it is resolved against the
 * working directory and judged by its extension in localFile. File links that name this computer
 * go the same way. Any other scheme must be in PlayableSchemes and pass IsPlayableLink. The scheme
 * and MIME lists are built once, in function-local statics, and returned by reference.
 */
#include "OutsideLink.h"

#include "PlayableLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>


namespace {

// Extensions, compared in lower case, that make a local file a stream once PlaylistFormatOfName
// has found no playlist in its name.
const QSet<QString> &mediaExtensions()
{
    static const QSet<QString> extensions = {
        QStringLiteral("mp3"),  QStringLiteral("mp2"),  QStringLiteral("aac"),  QStringLiteral("m4a"),
        QStringLiteral("ogg"),  QStringLiteral("oga"),  QStringLiteral("opus"), QStringLiteral("flac"),
        QStringLiteral("wav"),  QStringLiteral("wma"),  QStringLiteral("mka"),  QStringLiteral("ra"),
        QStringLiteral("rm"),   QStringLiteral("rmvb"), QStringLiteral("mp4"),  QStringLiteral("m4v"),
        QStringLiteral("mkv"),  QStringLiteral("webm"), QStringLiteral("avi"),  QStringLiteral("mov"),
        QStringLiteral("ts"),   QStringLiteral("flv"),  QStringLiteral("wmv"),  QStringLiteral("asf"),
        QStringLiteral("mpg"),  QStringLiteral("mpeg"), QStringLiteral("3gp"),  QStringLiteral("ogv"),
    };
    return extensions;
}

OutsideLink refused(const QString &why)
{
    OutsideLink link;
    link.refusal = why;
    return link;
}

OutsideLink localFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    OutsideLink link;
    link.link = QUrl::fromLocalFile(absolute).toEncoded();
    // The assignment sets the format in both cases, so a stream keeps an empty format.
    if ((link.format = PlaylistFormatOfName(absolute))) {
        link.kind = OutsideLink::Kind::Playlist;
        return link;
    }
    if (mediaExtensions().contains(QFileInfo(absolute).suffix().toLower())) {
        link.kind = OutsideLink::Kind::Stream;
        return link;
    }
    return refused(QCoreApplication::translate("OutsideLink", "%1 is not a media or playlist file.").arg(QFileInfo(absolute).fileName()));
}

} // namespace

// "file" is added to the schemes PlayableLinkSchemes names, because local files are played too.
const QStringList &PlayableSchemes()
{
    static const QStringList schemes = [] {
        QStringList names;
        for (const QByteArray &scheme : PlayableLinkSchemes())
            names.append(QString::fromLatin1(scheme));
        names.append(QStringLiteral("file"));
        return names;
    }();
    return schemes;
}

const QStringList &OpenableMimeTypes()
{
    static const QStringList types = {
        QStringLiteral("audio/x-mpegurl"),      QStringLiteral("audio/mpegurl"),
        QStringLiteral("application/vnd.apple.mpegurl"), QStringLiteral("audio/x-scpls"),
        QStringLiteral("application/xspf+xml"), QStringLiteral("audio/x-ms-asx"),
        QStringLiteral("application/vnd.rn-realmedia"), QStringLiteral("audio/x-pn-realaudio"),
    };
    return types;
}

OutsideLink CheckOutsideLink(const QByteArray &text, const QString &workingDirectory)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return refused(QCoreApplication::translate("OutsideLink", "The link is empty."));
    if (HoldsControlCharacters(trimmed))
        return refused(QCoreApplication::translate("OutsideLink", "The link holds control characters."));

    // The scheme needs at least two characters, so a drive letter such as "c:/music/a.mp3" does
    // not match and is read as a path.
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch scheme = schemePattern.match(QString::fromLatin1(trimmed));
    if (!scheme.hasMatch()) {
        const QString path = QString::fromUtf8(trimmed);
        // A relative path is joined to the working directory when one is given; otherwise
        // QFileInfo in localFile resolves it against the process's current directory.
        return localFile(QDir::isAbsolutePath(path) || workingDirectory.isEmpty()
                             ? path
                             : QDir(workingDirectory).filePath(path));
    }

    // Lower-cased, so "HTTP:" and "http:" match the same list entry.
    const QString name = scheme.captured(1).toLower();
    if (!PlayableSchemes().contains(name))
        return refused(QCoreApplication::translate("OutsideLink", "Quillo Vela does not play %1: links.").arg(name));
    const QUrl url = QUrl::fromEncoded(trimmed, QUrl::TolerantMode);
    if (name == QLatin1String("file")) {
        const bool otherHost = !url.host().isEmpty() && url.host() != QLatin1String("localhost");
        if (!url.isLocalFile() || otherHost || url.path().isEmpty())
            return refused(QCoreApplication::translate("OutsideLink", "The file link names no file on this computer."));
        return localFile(url.path());
    }
    if (!url.isValid() || !IsPlayableLink(trimmed))
        return refused(QCoreApplication::translate("OutsideLink", "The link names no server."));

    OutsideLink link;
    link.kind = OutsideLink::Kind::Stream;
    link.link = trimmed;
    if (name == QLatin1String("icy") || name == QLatin1String("icyx"))
        link.link = "http" + trimmed.sliced(name.size());
    const bool web = name == QLatin1String("http") || name == QLatin1String("https");
    // Only http(s) paths are checked for a playlist extension. An rtsp or icy link ending in
    // ".m3u" stays a stream.
    link.format = web ? PlaylistFormatOfName(url.path()) : std::nullopt;
    // A remote ".ram" is handed on as a stream link, not fetched as a playlist here.
    if (link.format == PlaylistFileFormat::Ram)
        link.format.reset();
    if (link.format)
        link.kind = OutsideLink::Kind::Playlist;
    return link;
}
