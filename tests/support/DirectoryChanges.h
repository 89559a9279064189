#pragma once

#include <QString>
#include <QStringList>

// What happens to the files of one directory while this watches it, in the order it happened:
// "+NAME" for a file put in place (created, or renamed into the directory over the old one),
// "-NAME" for one removed (deleted, or renamed away).
class DirectoryChanges
{
public:
    explicit DirectoryChanges(const QString &directory);
    ~DirectoryChanges();
    DirectoryChanges(const DirectoryChanges &) = delete;
    DirectoryChanges &operator=(const DirectoryChanges &) = delete;

    // The changes since the last call.
    QStringList read() const;

private:
    int m_watch;
};
