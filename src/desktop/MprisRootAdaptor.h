#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class MediaPlayerControls;

// org.mpris.MediaPlayer2: who the player is, and bringing it up or ending it as its tray
// menu's "Bring up Quillo" and "Exit" do (Exit writes the settings and favourites first).
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    MprisRootAdaptor(QObject *object, MediaPlayerControls &player);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Quillo Vela"); }
    QString desktopEntry() const { return QStringLiteral("quillo-vela"); }
    // What OpenUri plays: stream links, and playlist files the player reads itself.
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    MediaPlayerControls &m_player;
};
