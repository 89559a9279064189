/*
 * Reports names put into or taken out of one directory by reading inotify events: the constructor
 * sets up a non-blocking watch, and read() drains what has queued since.
 */
#include "DirectoryChanges.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

DirectoryChanges::DirectoryChanges(const QString &directory)
    : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    inotify_add_watch(m_watch, QFile::encodeName(directory).constData(), IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
}

DirectoryChanges::~DirectoryChanges()
{
    ::close(m_watch);
}

QStringList DirectoryChanges::read() const
{
    QStringList changes;
    alignas(inotify_event) char events[64 * 1024];
    // The watch never blocks, so the loop ends when nothing more is queued.
    for (ssize_t size; (size = ::read(m_watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            if (event->len > 0)
                changes.append(((event->mask & (IN_DELETE | IN_MOVED_FROM)) ? u'-' : u'+') + QFile::decodeName(event->name));
            // Records differ in size: the fixed header plus len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return changes;
}
