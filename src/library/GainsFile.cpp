/*
 * Keeps learned station gains in one file, read lazily at the first find or keep and rewritten
 * whole, atomically, after each keep that changes them. A file that cannot be read turns writing
 * off for the rest of the run, so later gains live only in memory.
 */
#include "GainsFile.h"

#include "SideFileLines.h"
#include "WholeFile.h"

#include <QtDebug>

GainsFile::GainsFile(QString path, qsizetype capacity, bool writable)
    : m_path(std::move(path))
    , m_capacity(capacity)
    , m_writable(writable)
    , m_gains(capacity)
{
}

void GainsFile::read()
{
    if (m_read)
        return;
    m_read = true;
    if (!FileExists(m_path))
        return;
    // The newest stations come last.
    const std::optional<QByteArray> text = ReadLinesWithin(m_path, StationGains::MaxFileBytes, KeptLines::Last);
    if (!text) {
        qWarning("%s cannot be read: the stations' loudness learned now is not kept in it.", qPrintable(m_path));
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
    // Nothing changed, so nothing is written and the call counts as a success.
    if (!m_gains.keep(link, gain))
        return true;
    return m_writable && WriteFileAtomically(m_path, m_gains.serialize());
}
