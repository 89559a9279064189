#include "TForm1.h"

#include "ButtonFaces.h"
#include "Dialogs.h"
#include "MediaEngine.h"
#include "DisplayText.h"
#include "PictureButton.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "TfrmPlaylist.h"

#include <QCoreApplication>
#include <QLabel>
#include <QUrl>

namespace {

// Links with "#" are web pages as well: those go to the browser, but only plain web
// addresses, never a local file or a command of another scheme.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool playsOnRealPlayer(const QByteArray &link)
{
    return link.contains(".ram") || link.contains(".rm");
}

} // namespace

void TForm1::butPlayClick()
{
    guarded([this] {
        if (m_currentLink.isEmpty())
            return;
        if (m_currentLink.contains('#')) {
            const QUrl page = QUrl::fromEncoded(m_currentLink, QUrl::TolerantMode);
            if (isWebAddress(page) && m_setup.openInBrowser)
                m_setup.openInBrowser(page);
        } else {
            useRealPlayer = playsOnRealPlayer(m_currentLink);
        }
        // Known before the engine starts: it reports its progress at once.
        m_playingName = m_currentName;
        m_playingLink = m_currentLink;
        if (useRealPlayer)
            PlayWithRealPlayer();
        else
            PlayWithMediaPlayer();
    });
}

void TForm1::prepareToPlay()
{
    m_mediaPlayerEngine->prepare();
}

// Only a link that Play would give the Media Player side is connected to ahead.
void TForm1::prepareToPlayLink(const QByteArray &link)
{
    prepareToPlay();
    if (link.isEmpty() || link.contains('#') || playsOnRealPlayer(link))
        return;
    const StreamRequest request = m_favourites.requestFor(link);
    m_mediaPlayerEngine->connectAhead(link, request.referrer, request.userAgent);
}

void TForm1::PlayWithRealPlayer()
{
    butPlay->setPicture(ButtonFace(Face::Play, true));
    // The pressed picture is painted before the engines take their time.
    QCoreApplication::processEvents();
    WMP->close();
    rvideo->Show();
    WMP->hide();
    rvideo->SetSource(m_currentLink);
    rvideo->DoPlay();
    showPlaying();
}

void TForm1::PlayWithMediaPlayer()
{
    butPlay->setPicture(ButtonFace(Face::Play, true));
    QCoreApplication::processEvents();
    rvideo->DoStop();
    WMP->show();
    rvideo->Hide();
    WMP->setURL(m_currentLink);
    if (!m_currentRequest.isEmpty())
        WMP->engine().setRequestHeaders(m_currentRequest.referrer, m_currentRequest.userAgent);
    WMP->play();
    showPlaying();
}

void TForm1::showPlaying()
{
    Playing->setText(QStringLiteral("Actual Playing: ") + DisplayText(m_currentName));
    emit stationChanged();
}

void TForm1::butStopClick()
{
    guarded([this] {
        if (useRealPlayer)
            rvideo->DoStop();
        else
            WMP->stop();
        butPlay->setPicture(ButtonFace(Face::Play, false));
        setStatusText(QStringLiteral(" Status: Stopped."));
    });
}

void TForm1::WMPStatusChange()
{
    setStatusText(QStringLiteral("  Status: ") + WMP->status());
}

void TForm1::rvideoStateChange()
{
    setStatusText(QStringLiteral("  Status: ") + rvideo->GetStatusText());
}

void TForm1::rvideoLButtonUp()
{
    guarded([this] {
        if (rvideo->GetFullScreen())
            rvideo->SetOriginalSize();
    });
}

void TForm1::showEngineError(const EngineError &error)
{
    m_setup.dialogs->error(QString::fromUtf8(error.what()));
}
