#pragma once

#include <QString>

// Writes an XMLTV guide of the size the largest published ones have: channels x days of
// programmes every 30 minutes, each with a title, a sub-title, a long description, a category
// and an episode number (900 x 14 gives about 1 GiB). Times carry a +0100 offset; the first
// day starts at startUtc. With gzipped set, the file is written through zlib at its fastest.
// False when the file could not be written.
bool WriteGeneratedGuide(const QString &path, int channels, int days, qint64 startUtc, bool gzipped);

// The id of generated channel n ("gen0001.tv").
QString GeneratedChannelId(int n);
