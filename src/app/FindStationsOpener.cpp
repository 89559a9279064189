/*
 * Keeps one finder window at a time, built lazily by open() from the two directory settings, the
 * cache folder and the player. A settings change only sets m_outdated, and open() acts on that
 * flag. m_window is a QPointer, so it reads null once the window is deleted.
 */
#include "FindStationsOpener.h"

#include "FindStationsWindow.h"
#include "FoundStationsModel.h"
#include "PlayerGuide.h"
#include "PlayerSettings.h"
#include "SearchPanel.h"
#include "TvTab.h"

FindStationsOpener::FindStationsOpener(Parts parts)
    : QObject(&parts.owner)
    , m_parts(std::move(parts))
{
    connect(&m_parts.settings, &PlayerSettings::changed, this, [this](Setting key) {
        if (key == RadioDirectories || key == TvDirectories)
            m_outdated = true;
    });
}

void FindStationsOpener::open()
{
    // A window that is still visible is reused even when outdated, and is rebuilt at the first
    // open() after it is hidden.
    if (m_window && m_outdated && !m_window->isVisible())
        delete m_window;
    if (!m_window) {
        // The flag is cleared before the new window reads the settings.
        m_outdated = false;
        const FindStationsWindow::Setup setup{QString::fromUtf8(m_parts.settings.text(RadioDirectories)),
                                              QString::fromUtf8(m_parts.settings.text(TvDirectories)), m_parts.cacheFolder};
        m_window = new FindStationsWindow(setup, m_parts.player, &m_parts.owner);
        m_window->showLogos(m_parts.logos());
        PlayerGuide &guide = m_parts.guide;
        // The tooltip lambda keeps a reference to the guide, so the guide must outlive the window.
        m_window->tvTab().panel().model().setToolTipAddition(
            [&guide](const Station &station) { return guide.nowAndNextOfFound(station); });
    }
    m_window->bringUp();
}
