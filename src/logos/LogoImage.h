#pragma once

#include <QByteArray>
#include <QImage>

// Logos are kept no larger than this on their long side: the largest place one shows is the
// player's picture area, where a small logo is scaled up rather than a large one kept.
inline constexpr int MaxLogoSide = 256;

// At most this many bytes of a logo are fetched or read back from the cache.
inline constexpr qint64 MaxLogoBytes = 1024 * 1024;

// The logo in `bytes`, its format found from the bytes themselves, scaled down to MaxLogoSide
// while it is decoded; a null image when the bytes are no image the player reads, are broken,
// claim a size whose decoding would cost more than a logo may, or are an SVG that names
// anything outside itself (SanitiseSvgLogo). Safe on any thread.
QImage DecodeLogo(const QByteArray &bytes);
