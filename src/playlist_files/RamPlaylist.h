#pragma once

#include "PlaylistStation.h"

#include <QByteArray>
#include <QList>

// A .ram file is a small text playlist: one stream link per line (rtsp://, http:// or
// https://), lines starting with "#" are comments and a line "--stop--" ends the list.
// CR, LF and CR LF each end a line; blank lines, other text and surrounding blanks are
// tolerated. The reading stops after one link more than maxLinks.
QList<QByteArray> decodeRamPlaylist(const QByteArray &text, qsizetype maxLinks = NoEntryBound);

// Whether a link names a .ram playlist that has to be downloaded and read before playing:
// an http(s) link whose path ends in ".ram". Any other link goes to the engine as it is.
bool isDownloadableRamPlaylist(const QByteArray &link);
