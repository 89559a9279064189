// The sound outputs the system offers, as libmpv lists them.
#include "MpvEngine.h"

#include "EngineError.h"
#include "MpvCore.h"
#include "MpvLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// libmpv gives the list as JSON text: [{"name": "auto", "description": "Autoselect device"}, ...].
QList<SoundDevice> readSoundOutputs(const QByteArray &json)
{
    QList<SoundDevice> outputs;
    // QJsonDocument::fromJson gives a null document for empty or malformed text, and its array()
    // is then empty, so a failed read yields an empty list rather than an error.
    for (const QJsonValue &entry : QJsonDocument::fromJson(json).array()) {
        const QJsonObject output = entry.toObject();
        const QByteArray name = output.value(QLatin1String("name")).toString().toUtf8();
        // Entries whose name is missing, empty or not a string are left out; a missing description
        // just becomes empty text.
        if (!name.isEmpty())
            outputs.append({name, output.value(QLatin1String("description")).toString()});
    }
    return outputs;
}

QByteArray deviceListOf(const MpvCore &core)
{
    char *text = core.api().mpv_get_property_string(core.handle(), "audio-device-list");
    // Null when the property cannot be read; the empty result then parses to an empty list.
    if (!text)
        return {};
    const QByteArray json(text);
    // The text is copied into the QByteArray first, since the returned memory belongs to libmpv
    // and must be released through its own mpv_free.
    core.api().mpv_free(text);
    return json;
}

} // namespace

QList<SoundDevice> MpvEngine::soundOutputs() const
{
    if (m_core)
        return readSoundOutputs(propertyText("audio-device-list"));
    // Without a running core, a temporary core is made only to ask for the list and is destroyed
    // on return; a library that cannot be loaded or a core that cannot be made gives an empty list
    // instead of an exception.
    try {
        const MpvCore asked(MpvLibrary::load(m_libraryFileName), m_audio);
        return readSoundOutputs(deviceListOf(asked));
    } catch (const EngineError &) {
        return {};
    }
}
