// The sound and subtitle tracks of what plays.
#include "MpvEngine.h"

#include "MpvCore.h"
#include "MpvLibrary.h"

QList<MediaTrack> MpvEngine::tracks() const
{
    return ReadMediaTracks(propertyText("track-list"));
}

// The choice holds for this stream only: the next station starts from the preferred languages
// again. Subtitles are put away with id 0.
void MpvEngine::chooseTrack(MediaTrack::Kind kind, int id)
{
    if (!m_core)
        return;
    const QByteArray option = kind == MediaTrack::Kind::Audio ? "file-local-options/aid" : "file-local-options/sid";
    const QByteArray value = id > 0 ? QByteArray::number(id) : QByteArray("no");
    m_core->api().check(m_core->api().mpv_set_property_string(m_core->handle(), option.constData(), value.constData()),
                        "choosing a track");
}
