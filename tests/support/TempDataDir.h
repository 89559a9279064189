#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A data directory of the player's in a fresh temporary folder, removed with the object.
class TempDataDir
{
public:
    TempDataDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;  // empty when missing
    bool exists(const QString &name) const;

    // A whole catalogue whose only stations are these radio stations (name, link), their
    // links stored encoded; the other categories and the favourites are empty.
    void writeRadioCatalogue(const QList<std::pair<QByteArray, QByteArray>> &stations) const;

private:
    QTemporaryDir m_dir;
};
