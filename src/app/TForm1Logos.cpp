/*
 * Shows the playing station's logo in the video area. A loader made on first use fetches the
 * logos, and the picture is redrawn when the session starts, stops, changes station or place, or
 * when the loader finishes or fails for the playing station's link.
 */
#include "TForm1.h"

#include "DisplayText.h"
#include "LogoCache.h"
#include "LogoFallback.h"
#include "LogoImage.h"
#include "LogoLoader.h"
#include "PlaybackSession.h"
#include "UserAgent.h"
#include "VideoArea.h"

LogoLoader &TForm1::logos()
{
    // Built on the first call with the cache folder known then; every later call returns that same
    // loader, parented to the form.
    if (!m_logos) {
        m_logos = new LogoLoader(LogoCacheFolder(cacheFolder()), QByteArray(UserAgent()), this);
        // The lists' logos arrive through the same loader: only the playing station's is shown.
        const auto showWhenPlaying = [this](const QByteArray &link) {
            if (m_session->isPlaying() && link == m_session->playing().logo)
                showPlayingLogo();
        };
        connect(m_logos, &LogoLoader::logoLoaded, this, showWhenPlaying);
        connect(m_logos, &LogoLoader::logoFailed, this, showWhenPlaying);
    }
    return *m_logos;
}

void TForm1::connectPlayingLogo()
{
    for (auto signal : {&PlaybackSession::playStarted, &PlaybackSession::stopped, &PlaybackSession::stationChanged,
                        &PlaybackSession::placeChanged})
        connect(m_session.get(), signal, this, &TForm1::showPlayingLogo);
}

// The playing station's logo, its initials until the logo is there or when it has none.
void TForm1::showPlayingLogo()
{
    if (!m_session->isPlaying()) {
        // Nothing plays, so the player picture wants no logo, and the shown logo and the session's
        // art are cleared.
        logos().setWanted(LogoPlace::PlayerPicture, {});
        videoArea->showLogo({});
        m_session->setPlayingArt({});
        return;
    }
    const Station &station = m_session->playing();
    const QByteArray &link = station.logo;
    logos().setWanted(LogoPlace::PlayerPicture, {{link, station.request.referrer}});
    // An empty link is never asked of the loader. A null image, with no link or with a logo not
    // loaded or failed, shows initials at MaxLogoSide and gives the session no art file.
    const QImage logo = link.isEmpty() ? QImage() : logos().image(link);
    videoArea->showLogo(logo.isNull() ? FallbackLogo(DisplayText(station.name), MaxLogoSide) : logo,
                        m_session->playingPlace());
    m_session->setPlayingArt(logo.isNull() ? QString() : logos().cachedFile(link));
}
