#pragma once

#include "FindStationsWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LogoLoader;
class PlayerGuide;
class PlayerSettings;
class QWidget;

// The "Find stations" window, made when it is first opened. Once the directories' settings
// change, the next opening makes it anew with them; one still open keeps its searches until
// it is closed.
class FindStationsOpener : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        const PlayerSettings &settings;
        FoundStationPlayer &player;
        PlayerGuide &guide;
        // Made on first use, as the logos of the player are.
        std::function<LogoLoader &()> logos;
        QString cacheFolder;
        // The window's owner, which it stays above.
        QWidget &owner;
    };

    explicit FindStationsOpener(Parts parts);

    void open();
    FindStationsWindow *window() const { return m_window; }

private:
    Parts m_parts;
    QPointer<FindStationsWindow> m_window;
    bool m_outdated = false;
};
