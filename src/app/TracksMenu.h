#pragma once

#include "MediaTrack.h"

#include <QMenu>

class PlaybackSession;

// How a track is named in a menu: its language in words and its title, or its number when the
// stream names neither.
QString TrackLabel(const MediaTrack &track);

// "Sound and subtitles": the tracks of what plays, read when the menu opens; a choice holds
// for this station.
class TracksMenu : public QMenu
{
    Q_OBJECT

public:
    TracksMenu(PlaybackSession &session, QWidget *parent);

private:
    void refill();
    void addChoice(const QString &label, MediaTrack::Kind kind, int id, bool chosen, QActionGroup &group);

    PlaybackSession &m_session;
    QActionGroup *m_sound;
    QActionGroup *m_subtitles;
};
