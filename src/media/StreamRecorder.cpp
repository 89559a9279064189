#include "StreamRecorder.h"

#include "DisplayText.h"
#include "RecordingFileName.h"

#include <QDir>
#include <QFileInfo>

const QString StreamRecorder::IncompleteFolder = QStringLiteral("incomplete");

namespace {

constexpr qint64 SecondsPerUntitledFile = 3600;

} // namespace

StreamRecorder::StreamRecorder(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

StreamRecorder::~StreamRecorder()
{
    stop();
}

std::optional<QString> StreamRecorder::start(const QString &stationFolder, const QString &stationName)
{
    const std::lock_guard lock(m_mutex);
    // A relative folder is taken from where the player runs, as any program would; one that
    // Qt reads as a resource of its own (":name") is no folder of the file system at all.
    const QString folder = QFileInfo(stationFolder).absoluteFilePath();
    if (!folder.startsWith(u'/'))
        return unableToWrite(stationFolder, tr("it is not a folder of the file system"));
    if (!QDir().mkpath(folder))
        return unableToWrite(folder, tr("the folder cannot be made"));
    m_folder = folder;
    m_stationName = stationName;
    m_recording = true;
    m_firstPartDone = false;
    return std::nullopt;
}

void StreamRecorder::stop()
{
    const std::lock_guard lock(m_mutex);
    closePart(true);
    m_recording = false;
}

bool StreamRecorder::isRecording() const
{
    const std::lock_guard lock(m_mutex);
    return m_recording;
}

void StreamRecorder::streamOpened(const QByteArray &contentType, const QByteArray &)
{
    const std::lock_guard lock(m_mutex);
    m_contentType = contentType;
}

void StreamRecorder::soundReceived(const QByteArray &bytes)
{
    std::unique_lock lock(m_mutex);
    if (!m_recording)
        return;
    if (m_part && !m_part->titled && m_part->started.secsTo(m_clock()) >= SecondsPerUntitledFile)
        closePart(false);
    std::optional<QString> error;
    if (!m_part)
        error = openPart(!m_firstPartDone);
    if (!error)
        error = write(bytes);
    if (error)
        failWith(lock, *error);
}

void StreamRecorder::titleReceived(const QByteArray &title)
{
    std::unique_lock lock(m_mutex);
    const QString text = DisplayText(title).trimmed();
    const std::optional<QString> previous = std::exchange(m_title, text.isEmpty() ? std::nullopt : std::optional(text));
    if (m_title == previous || !m_recording)
        return;
    if (!m_part) {
        // Nothing of the track before was recorded: the one starting now is whole.
        m_firstPartDone = m_firstPartDone || previous.has_value();
        return;
    }
    if (previous || m_part->titled || !m_part->incomplete) {
        // The next file opens with the next sound, so that a stop right after a title change
        // leaves no empty file.
        closePart(false);
        return;
    }
    // The stream's first title names the track that was playing from the start.
    if (const std::optional<QString> error = moveToIncomplete(*m_part))
        failWith(lock, *error);
}

void StreamRecorder::streamInterrupted()
{
}

void StreamRecorder::streamMoved()
{
    const std::lock_guard lock(m_mutex);
    if (!m_recording)
        return;
    closePart(true);
    m_firstPartDone = false;
}

void StreamRecorder::streamClosed()
{
    std::unique_lock lock(m_mutex);
    closePart(true);
    m_contentType.clear();
    m_title.reset();
    if (!m_recording)
        return;
    m_recording = false;
    lock.unlock();
    emit ended();
}

std::optional<QString> StreamRecorder::openPart(bool first)
{
    auto part = std::make_unique<Part>();
    part->titled = m_title.has_value();
    part->incomplete = first;
    part->started = m_clock();
    QString folder = m_folder;
    if (part->titled && part->incomplete) {
        folder = QDir(m_folder).filePath(IncompleteFolder);
        if (!QDir().mkpath(folder))
            return unableToWrite(folder, tr("the folder cannot be made"));
    }
    part->base = part->titled ? *m_title
                              : m_stationName + u' ' + part->started.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    const std::optional<QString> path = FreeFilePath(folder, part->base, extension());
    if (!path)
        return unableToWrite(folder, tr("no file can be named in it"));
    part->path = *path;
    part->file.setFileName(part->path);
    if (!part->file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return unableToWrite(part->path, part->file.errorString());
    m_part = std::move(part);
    m_firstPartDone = true;
    return std::nullopt;
}

// A titled part goes to the incomplete folder under the title playing now, and is written
// on there.
std::optional<QString> StreamRecorder::moveToIncomplete(Part &part)
{
    const QString folder = QDir(m_folder).filePath(IncompleteFolder);
    if (!QDir().mkpath(folder))
        return unableToWrite(folder, tr("the folder cannot be made"));
    if (!part.titled)
        part.base = m_title.value_or(part.base);
    const std::optional<QString> path = FreeFilePath(folder, part.base, QFileInfo(part.path).suffix());
    if (!path)
        return unableToWrite(folder, tr("no file can be named in it"));
    if (!QFile::rename(part.path, *path))
        return unableToWrite(*path, tr("the file cannot be moved there"));
    part.path = *path;
    part.titled = true;
    part.incomplete = true;
    return std::nullopt;
}

// A part that a stop, a failure or the end of the stream cuts is not a whole track when it
// has a title. Returns where its file is now.
QString StreamRecorder::closePart(bool cut)
{
    if (!m_part)
        return {};
    m_part->file.close();
    if (cut && m_part->titled && !m_part->incomplete)
        moveToIncomplete(*m_part);
    const QString path = m_part->path;
    m_part.reset();
    return path;
}

// The message names the file that keeps what was written.
std::optional<QString> StreamRecorder::write(const QByteArray &bytes)
{
    if (m_part->file.write(bytes) == bytes.size())
        return std::nullopt;
    const QString reason = m_part->file.errorString();
    return unableToWrite(closePart(true), reason);
}

// Whatever was written stays; nothing more is written until the next start().
void StreamRecorder::failWith(std::unique_lock<std::mutex> &lock, const QString &message)
{
    closePart(true);
    m_recording = false;
    lock.unlock();
    emit failed(message);
}

QString StreamRecorder::extension() const
{
    return ExtensionForContentType(m_contentType);
}

QString StreamRecorder::unableToWrite(const QString &path, const QString &reason)
{
    return tr("Recording stopped: unable to write to %1 (%2)").arg(path, reason);
}
