/*
 * Answers the command line: the --help and --version texts, and the link or file to open. The help
 * text joins two translatable parts with the key list from PlayerKeysHelp between them. LinkToOpen
 * passes the first argument that is not an option to CheckOutsideLink with the working directory,
 * and InformationAskedFor scans raw bytes so it can run before the toolkit is set up.
 */
#include "CommandLine.h"

#include "OutsideLink.h"
#include "PlayerKeys.h"

#include <QCoreApplication>

QString HelpText()
{
    // Split in two around PlayerKeysHelp, so the key list comes from there and not from this
    // string.
    return QCoreApplication::translate("CommandLine",
               "Usage: quillo [OPTION]\n"
               "   or: quillo LINK|FILE...\n"
               "\n"
               "Quillo Vela plays internet TV, internet radio and web-camera streams. Pick a station\n"
               "in the playlist window and watch or listen in the player window; minimised, the\n"
               "player goes on from the tray.\n"
               "\n"
               "Given a LINK or a FILE, it plays the first one at once (the others are passed over):\n"
               "  a stream link: http, https, mms, mmsh, rtsp, rtmp, icy and icyx (played as http);\n"
               "  a media file, as a path or a file:// link;\n"
               "  a playlist (.m3u, .m3u8, .pls, .xspf, .asx, .ram), local or a link: its first\n"
               "  entry plays under the entry's title. A linked playlist is fetched first (at most\n"
               "  1 MiB, within 10 s); an .m3u8 of an HLS stream plays as that stream.\n"
               "While a player runs, a second quillo hands it the link over the session bus and\n"
               "exits; without a link, it brings the running player up.\n"
               "\n"
               "Options:\n"
               "  -h, --help       print this help and exit\n"
               "      --version    print the version and exit\n"
               "      --language CODE\n"
               "                   speak the language CODE names (pl, de or en) instead of the\n"
               "                   desktop's or the one chosen in Preferences\n"
               "\n"
               "Keys, in the player window and in the playlist window:\n")
        + PlayerKeysHelp()
        + QCoreApplication::translate("CommandLine",
               "\n"
               "Files:\n"
               "  The station lists, the favourites and the settings file quillo.ini are kept in\n"
               "  the program's own folder when it is a portable folder (it can be written and\n"
               "  holds a catalogue), otherwise in $XDG_DATA_HOME/quillo-vela (by default\n"
               "  ~/.local/share/quillo-vela). The titles that played are kept there in history.txt.\n"
               "  Recordings go to the music folder's \"Quillo Vela\" folder (~/Music/Quillo Vela),\n"
               "  or to the folder that RecordFolder names in quillo.ini, a folder for each station.\n"
               "\n"
               "Pause and rewind: a live station's last TimeshiftMinutes (60 by default, 0 for\n"
               "  none; in quillo.ini and Preferences) are kept while it plays, the newest in\n"
               "  memory, the rest in a file of the cache folder removed when the station changes.\n"
               "  P pauses and resumes, J and L move 10 s back and forward, Shift+L goes back to live.\n"
               "\n"
               "Keep the next station ready (tray and player menu, Preferences; Prefetch=1 in\n"
               "  quillo.ini) switches to the station that Next or Previous would pick at once:\n"
               "  while a station plays, that one is connected to as well. It costs one more\n"
               "  stream's bandwidth while it is on, and the station counts it as a listener.\n"
               "\n"
               "The desktop's media controls, media keys and playerctl reach the running player\n"
               "as quillo_vela (MPRIS).\n");
}

QString VersionText()
{
    // Not translated: the adjacent literals join the version macro at compile time into one line
    // ending in a newline.
    return QStringLiteral("quillo (Quillo Vela) " QUILLO_VERSION "\n");
}

std::optional<QString> LinkToOpen(const QStringList &arguments, const QString &workingDirectory)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The language option's code is its own, not a link.
        if (argument == u"--language")
            ++i;
        // Every other argument starting with a dash is passed over, a lone "-" included.
        if (argument.startsWith(u'-'))
            continue;
        // Only the first argument that is not an option is checked; the ones after it are ignored,
        // as the help text says.
        const OutsideLink checked = CheckOutsideLink(argument.toUtf8(), workingDirectory);
        // A refused one goes on as it is: the player says why it refuses it.
        return checked.kind == OutsideLink::Kind::Refused ? argument : QString::fromUtf8(checked.link);
    }
    // No link when there are no arguments or all of them are options.
    return std::nullopt;
}

std::optional<QString> InformationAskedFor(const QByteArrayList &arguments)
{
    // The first of -h, --help or --version in argument order wins: "--version --help" prints the
    // version.
    for (const QByteArray &argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return HelpText();
        if (argument == "--version")
            return VersionText();
    }
    return std::nullopt;
}
