#include "CommandLine.h"

#include "PlayerKeys.h"

QString HelpText()
{
    return QStringLiteral(
               "Usage: quillo [OPTION]\n"
               "\n"
               "Quillo Vela plays internet TV, internet radio and web-camera streams. Pick a station\n"
               "in the playlist window and watch or listen in the player window; minimised, the\n"
               "player goes on from the tray.\n"
               "\n"
               "Options:\n"
               "  -h, --help       print this help and exit\n"
               "      --version    print the version and exit\n"
               "\n"
               "Keys, in the player window and in the playlist window:\n")
        + PlayerKeysHelp()
        + QStringLiteral(
               "\n"
               "Files:\n"
               "  The station lists, the favourites and the settings file quillo.ini are kept in\n"
               "  the program's own folder when it is a portable folder (it can be written and\n"
               "  holds a catalogue), otherwise in $XDG_DATA_HOME/quillo-vela (by default\n"
               "  ~/.local/share/quillo-vela). The titles that played are kept there in history.txt.\n"
               "  Recordings go to the music folder's \"Quillo Vela\" folder (~/Music/Quillo Vela),\n"
               "  or to the folder that RecordFolder names in quillo.ini, a folder for each station.\n"
               "\n"
               "The desktop's media controls, media keys and playerctl reach the running player\n"
               "as quillo_vela (MPRIS).\n");
}

QString VersionText()
{
    return QStringLiteral("quillo (Quillo Vela) " QUILLO_VERSION "\n");
}

std::optional<QString> InformationAskedFor(const QByteArrayList &arguments)
{
    for (const QByteArray &argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return HelpText();
        if (argument == "--version")
            return VersionText();
    }
    return std::nullopt;
}
