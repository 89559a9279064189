#include "GainsFile.h"

#include "WholeFile.h"

#include <QtDebug>

GainsFile::GainsFile(QString path, qsizetype capacity, bool writable)
    : m_path(std::move(path))
    , m_capacity(capacity)
    , m_writable(writable)
{
}

void GainsFile::read()
{
    if (m_read)
        return;
    m_read = true;
    if (!FileExists(m_path))
        return;
    const std::optional<QByteArray> text = ReadWholeFile(m_path, StationGains::MaxFileBytes);
    if (!text) {
        qWarning("%s cannot be read or is too large: the stations' loudness learned now is not kept in it.",
                 qPrintable(m_path));
        m_writable = false;
        return;
    }
    m_gains = StationGains::parse(*text, m_capacity);
}

std::optional<StationGain> GainsFile::find(const QByteArray &link)
{
    read();
    return m_gains.find(link);
}

bool GainsFile::keep(const QByteArray &link, const StationGain &gain)
{
    read();
    if (m_gains.find(link) == gain)
        return true;
    m_gains.keep(link, gain, m_capacity);
    return m_writable && WriteFileAtomically(m_path, m_gains.serialize());
}
