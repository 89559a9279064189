#pragma once

#include <QByteArrayList>
#include <QByteArrayView>

// The one rule for which links the player plays as network streams, shared by everything
// that takes a link in: the catalogue's download check, the directories, the playlist readers
// and links opened from outside. A station kept from one of them is then taken by the others.

// The schemes of the network streams the engines open, in lower case.
const QByteArrayList &PlayableLinkSchemes();

// Whether a scheme (without its ':') is one of them, in any case.
bool IsPlayableLinkScheme(QByteArrayView scheme);

// A link of one of those schemes, followed by "://" and a host, without control characters
// (C0 controls and DEL) anywhere.
bool IsPlayableLink(QByteArrayView link);

// An http or https link with a host, by the same rule: what a list may name for the player
// to fetch beside its streams (a logo, a TV guide). A list names no file of this computer.
bool IsWebLink(QByteArrayView link);

// Whether the bytes hold a C0 control character or DEL.
bool HoldsControlCharacters(QByteArrayView bytes);
