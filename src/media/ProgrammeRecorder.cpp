#include "ProgrammeRecorder.h"

#include "EngineError.h"
#include "MpvCore.h"
#include "MpvEngine.h"
#include "MpvLibrary.h"
#include "RecordingFileName.h"

#include <QDir>

namespace {

// libmpv's stream recording guesses the container from the extension: Matroska takes what
// HLS and TV streams carry as it comes.
const QString MpvRecordingExtension = QStringLiteral("mkv");
constexpr qint64 SplitAgainAfterMsecs = 1000;

} // namespace

ProgrammeRecorder::ProgrammeRecorder(Stream stream, QString folder, QString baseName, QString mpvLibrary, QObject *parent)
    : QObject(parent)
    , m_stream(std::move(stream))
    , m_folder(std::move(folder))
    , m_baseName(std::move(baseName))
    , m_mpvLibrary(std::move(mpvLibrary))
{
    QObject::connect(&m_reconnect, &ReconnectSchedule::attemptDue, this, &ProgrammeRecorder::attemptDue);
}

ProgrammeRecorder::~ProgrammeRecorder()
{
    stop();
}

void ProgrammeRecorder::start()
{
    if (LiveConnection::opens(m_stream.link))
        connect();
    else
        recordWithMpv();
}

void ProgrammeRecorder::stop()
{
    m_stopped = true;
    m_reconnect.reset();
    dropConnection();
    if (m_file.isOpen())
        m_file.close();
    if (m_core) {
        m_core->api().mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
        m_core.reset();
    }
}

void ProgrammeRecorder::connect()
{
    const LiveConnection::RequestHeaders headers = MpvEngine::sendableHeaders(m_stream.referrer, m_stream.userAgent);
    // Told on the connection's worker; cancelled before this goes, it tells nothing after.
    m_connection = std::make_unique<LiveConnection>(m_stream.link, headers, nullptr, [this](const LiveConnection::Event &event) {
        QMetaObject::invokeMethod(this, [this, event] { connectionEvent(event); }, Qt::QueuedConnection);
    });
}

void ProgrammeRecorder::connectionEvent(const LiveConnection::Event &event)
{
    if (m_stopped || !m_connection || event.connection != m_connection->id())
        return;
    using Kind = LiveConnection::Event::Kind;
    switch (event.kind) {
    case Kind::Answered:
        m_reconnect.reset();
        if (!m_file.isOpen()) {
            const QString extension = ExtensionForContentType(m_connection->response().contentType());
            if (const std::optional<QString> refusal = openFile(extension))
                return fail(*refusal);
        }
        startWriting();
        return;
    case Kind::HandedOver:
        dropConnection();
        recordWithMpv();
        return;
    case Kind::Resumed:
        m_reconnect.reset();
        return;
    case Kind::Interrupted:
        // The connection waits to be told to get the stream back.
        m_connectionWaits = true;
        emit interrupted();
        m_reconnect.waitForNextAttempt();
        return;
    case Kind::Failed:
    case Kind::FormatChanged:
        // The connection is over: a new one is made after the wait, into the same file.
        if (m_file.isOpen())
            emit interrupted();
        m_reconnect.waitForNextAttempt();
        return;
    case Kind::Title:
        return;
    }
}

void ProgrammeRecorder::attemptDue()
{
    if (m_stopped)
        return;
    if (m_core) {
        loadIntoMpv();
    } else if (m_connectionWaits) {
        m_connectionWaits = false;
        m_connection->retry();
    } else {
        dropConnection();
        connect();
    }
}

// The writer reads what the connection keeps for a player, as libmpv would, and writes it.
void ProgrammeRecorder::startWriting()
{
    if (m_writer.joinable())
        return;
    m_writer = std::thread([this, connection = m_connection.get()] {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 read = connection->read(buffer, sizeof buffer);
            if (read <= 0)
                return;
            if (m_file.write(buffer, read) != read) {
                QMetaObject::invokeMethod(this, [this] { fail(tr("Unable to write to %1").arg(m_path)); },
                                          Qt::QueuedConnection);
                return;
            }
        }
    });
}

void ProgrammeRecorder::dropConnection()
{
    if (m_connection)
        m_connection->cancel();
    if (m_writer.joinable())
        m_writer.join();
    m_connection.reset();
    m_connectionWaits = false;
}

std::optional<QString> ProgrammeRecorder::openFile(const QString &extension)
{
    if (!QDir().mkpath(m_folder))
        return tr("Unable to make the folder %1").arg(m_folder);
    const std::optional<QString> path = FreeFilePath(m_folder, m_baseName, extension);
    if (!path)
        return tr("Unable to make the folder %1").arg(m_folder);
    m_file.setFileName(*path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return tr("Unable to write to %1").arg(*path);
    m_path = *path;
    emit started(m_path);
    return std::nullopt;
}

void ProgrammeRecorder::fail(const QString &message)
{
    if (m_stopped)
        return;
    stop();
    emit failed(message);
}

void ProgrammeRecorder::recordWithMpv()
{
    try {
        m_core = std::make_unique<MpvCore>(MpvLibrary::load(m_mpvLibrary), MpvCore::AudioOutput::Null);
    } catch (const EngineError &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    m_core->api().mpv_set_wakeup_callback(m_core->handle(), &ProgrammeRecorder::mpvWakeUp, this);
    m_core->api().mpv_request_log_messages(m_core->handle(), "warn");
    loadIntoMpv();
}

// libmpv writes the recording anew at every load: each load gets a file of its own.
void ProgrammeRecorder::loadIntoMpv()
{
    if (!recordIntoNewFile())
        return;
    const MpvLibrary &api = m_core->api();
    const LiveConnection::RequestHeaders headers = MpvEngine::sendableHeaders(m_stream.referrer, m_stream.userAgent);
    api.mpv_set_property_string(m_core->handle(), "referrer", headers.referrer.constData());
    if (!headers.userAgent.isEmpty())
        api.mpv_set_property_string(m_core->handle(), "user-agent", headers.userAgent.constData());
    const QByteArray link = m_stream.link;
    const char *command[] = {"loadfile", link.constData(), nullptr};
    api.mpv_command_async(m_core->handle(), 0, command);
}

bool ProgrammeRecorder::recordIntoNewFile()
{
    if (!QDir().mkpath(m_folder)) {
        fail(tr("Unable to make the folder %1").arg(m_folder));
        return false;
    }
    const std::optional<QString> path = FreeFilePath(m_folder, m_baseName, MpvRecordingExtension);
    if (!path) {
        fail(tr("Unable to make the folder %1").arg(m_folder));
        return false;
    }
    m_core->api().mpv_set_property_string(m_core->handle(), "stream-record", path->toUtf8().constData());
    m_path = *path;
    m_split.start();
    return true;
}

// On a libmpv thread: the GUI thread is asked to read the events, once per batch.
void ProgrammeRecorder::mpvWakeUp(void *self)
{
    auto *recorder = static_cast<ProgrammeRecorder *>(self);
    if (recorder->m_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(recorder, [recorder] { recorder->drainMpv(); }, Qt::QueuedConnection);
}

void ProgrammeRecorder::drainMpv()
{
    m_drainQueued = false;
    while (m_core) {
        const mpv_event *event = m_core->api().mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        mpvEvent(*event);
    }
}

void ProgrammeRecorder::mpvEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE:
        // Where a live stream's timestamps jump back (an HLS discontinuity), libmpv's stream
        // recording refuses every packet after: the recording goes on in a new file. The
        // refusals already queued do not split it again.
        if (qstrcmp(static_cast<const mpv_event_log_message *>(event.data)->prefix, "recorder") == 0
            && QByteArray(static_cast<const mpv_event_log_message *>(event.data)->text).startsWith("Failed writing")
            && m_split.hasExpired(SplitAgainAfterMsecs)) {
            emit interrupted();
            if (recordIntoNewFile())
                emit started(m_path);
        }
        return;
    case MPV_EVENT_FILE_LOADED:
        m_reconnect.reset();
        emit started(m_path);
        return;
    case MPV_EVENT_END_FILE:
        // A live stream has no end of its own: it dropped, or never came.
        emit interrupted();
        m_reconnect.waitForNextAttempt();
        return;
    default:
        return;
    }
}
