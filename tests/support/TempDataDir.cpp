#include "TempDataDir.h"

#include "CatalogueFiles.h"
#include "LinkCodec.h"

#include <QFile>
#include <QTest>

TempDataDir::TempDataDir()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary data directory");
}

void TempDataDir::write(const QString &name, const QByteArray &content) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

QByteArray TempDataDir::read(const QString &name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempDataDir::exists(const QString &name) const
{
    return QFile::exists(filePath(name));
}

void TempDataDir::writeRadioCatalogue(const QList<std::pair<QByteArray, QByteArray>> &stations) const
{
    for (const CategoryFiles &files : CatalogueFileNames) {
        write(files.names, "");
        write(files.links, "");
    }
    QByteArray names;
    QByteArray links;
    for (const auto &[name, link] : stations) {
        names += name + "\r\n";
        links += EncodeLinkForStorage(link) + "\r\n";
    }
    const CategoryFiles &radio = CatalogueFileNames[RadioCategory];
    write(radio.names, names);
    write(radio.links, links);
}
