/*
 * Fills the sound-and-subtitles menu from the session's track list each time it is about to show.
 * TrackLabel names each track. refill splits the list at the first subtitle track into a sound
 * part and a subtitle part. addChoice adds a checkable item to that part's exclusive action group,
 * and triggering the item hands its kind and id to the session's chooseTrack.
 */
#include "TracksMenu.h"

#include "PlaybackSession.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>

QString TrackLabel(const MediaTrack &track)
{
    // A language code Qt does not recognise, or an empty one, falls through to AnyLanguage, and
    // the code is then shown as given.
    const QLocale::Language language = QLocale::codeToLanguage(track.language, QLocale::AnyLanguageCode);
    const QString name = language == QLocale::AnyLanguage ? track.language : QLocale::languageToString(language);
    if (!name.isEmpty() && !track.title.isEmpty())
        return QCoreApplication::translate("TracksMenu", "%1 (%2)").arg(name, track.title);
    // Only one of the two is non-empty here, so joining them yields just that one.
    if (!name.isEmpty() || !track.title.isEmpty())
        return name + track.title;
    // Neither a language nor a title, so the track is named by id, e.g. "Track 3" for id 3.
    return QCoreApplication::translate("TracksMenu", "Track %1").arg(track.id);
}

TracksMenu::TracksMenu(PlaybackSession &session, QWidget *parent)
    : QMenu(tr("Sound and subtitles"), parent)
    , m_session(session)
    , m_sound(new QActionGroup(this))
    , m_subtitles(new QActionGroup(this))
{
    setObjectName(QStringLiteral("Tracks1"));
    menuAction()->setObjectName(QStringLiteral("Tracks1"));
    // The tracks are the stream's: they are known only once it plays, and change with it.
    connect(this, &QMenu::aboutToShow, this, &TracksMenu::refill);
}

void TracksMenu::refill()
{
    // Drops the previous opening's items so the list always matches the stream as it is now.
    clear();
    const QList<MediaTrack> tracks = m_session.tracks();
    const auto subtitles = std::find_if(tracks.begin(), tracks.end(),
                                        [](const MediaTrack &track) { return track.kind == MediaTrack::Kind::Subtitle; });
    // Everything before the first subtitle track counts as sound, and everything after it as
    // subtitles. No subtitles and at most one sound track leaves nothing to choose: one audio
    // track gives 1 < 2 and end, so the placeholder shows; two audio tracks, or any subtitle
    // track, give the full menu.
    if (subtitles - tracks.begin() < 2 && subtitles == tracks.end()) {
        addAction(tr("This station has no other tracks"))->setEnabled(false);
        return;
    }
    addSection(tr("Sound"));
    for (auto track = tracks.begin(); track != subtitles; ++track)
        addChoice(TrackLabel(*track), track->kind, track->id, track->chosen, *m_sound);
    if (subtitles == tracks.end())
        return;
    addSection(tr("Subtitles"));
    const bool anyShown = std::any_of(subtitles, tracks.end(), [](const MediaTrack &track) { return track.chosen; });
    // "Off" is sent as id 0 with the subtitle kind, and is checked when no subtitle track is
    // chosen.
    addChoice(tr("Off"), MediaTrack::Kind::Subtitle, 0, !anyShown, *m_subtitles);
    for (auto track = subtitles; track != tracks.end(); ++track)
        addChoice(TrackLabel(*track), track->kind, track->id, track->chosen, *m_subtitles);
}

void TracksMenu::addChoice(const QString &label, MediaTrack::Kind kind, int id, bool chosen, QActionGroup &group)
{
    QAction *action = addAction(label);
    action->setCheckable(true);
    action->setChecked(chosen);
    group.addAction(action);
    // kind and id are captured by value, so each item stays bound to its own track after refill
    // returns.
    connect(action, &QAction::triggered, this, [this, kind, id] { m_session.chooseTrack(kind, id); });
}
