// The sound and subtitle tracks of a TV channel.
#include "PlaybackSession.h"

#include "MediaEngine.h"

#include <QRegularExpression>

namespace {

// Language codes as streams tag their tracks ("pl", "pol", "pt-BR"), comma-separated; anything
// else a hand-edited settings file holds is left out rather than handed to the engine.
QByteArray languageCodes(const QByteArray &list)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})?$"));
    QByteArrayList codes;
    for (const QByteArray &entry : list.split(',')) {
        const QByteArray trimmed = entry.trimmed();
        if (code.match(QString::fromLatin1(trimmed)).hasMatch())
            codes.append(trimmed);
    }
    return codes.join(',');
}

} // namespace

QList<MediaTrack> PlaybackSession::tracks() const
{
    return engineOfLastPlay().tracks();
}

void PlaybackSession::chooseTrack(MediaTrack::Kind kind, int id)
{
    guarded([&] { engineOfLastPlay().chooseTrack(kind, id); });
}

void PlaybackSession::setPreferredLanguages(const QByteArray &audio, const QByteArray &subtitles)
{
    const QByteArray audioCodes = languageCodes(audio);
    const QByteArray subtitleCodes = languageCodes(subtitles);
    guarded([&] {
        for (MediaEngine *engine : {m_mediaPlayerEngine.get(), m_realPlayerEngine.get()}) {
            engine->setOption("alang", audioCodes);
            engine->setOption("slang", subtitleCodes);
            engine->setOption("sid", subtitleCodes.isEmpty() ? "no" : "auto");
        }
    });
}
