#include "PlayerApplication.h"

#include "DisplayText.h"
#include "LogoCache.h"
#include "LogoFallback.h"
#include "LogoImage.h"
#include "LogoLoader.h"
#include "PlaybackSession.h"
#include "TForm1.h"
#include "UserAgent.h"

LogoLoader &PlayerApplication::logos()
{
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

// The playing station's logo, in the player's picture and the desktop's media controls; its
// initials until the logo is there or when it has none.
void PlayerApplication::showPlayingLogo()
{
    if (!m_session->isPlaying()) {
        logos().setWanted(LogoPlace::PlayerPicture, {});
        m_window->showLogo({}, {});
        m_session->setPlayingArt({});
        return;
    }
    const Station &station = m_session->playing();
    const QByteArray &link = station.logo;
    logos().setWanted(LogoPlace::PlayerPicture, {{link, station.request.referrer}});
    const QImage logo = link.isEmpty() ? QImage() : logos().image(link);
    m_window->showLogo(logo.isNull() ? FallbackLogo(DisplayText(station.name), MaxLogoSide) : logo,
                       m_session->playingPlace());
    m_session->setPlayingArt(logo.isNull() ? QString() : logos().cachedFile(link));
}
