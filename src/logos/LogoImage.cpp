#include "LogoImage.h"

#include "LogoFormat.h"
#include "SvgSanitiser.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// What one decoding may allocate, in MiB (QImageReader's unit). A 256 px logo needs a quarter
// of a MiB; readers that cannot scale while decoding (PNG, GIF, ICO) need the full picture
// first, and a real logo of 2048 x 2048 still fits.
constexpr int DecodingLimitMiB = 16;

// A claimed side past this is a hostile or broken header, whatever the allocation limit says
// for formats that scale while they decode.
constexpr int MaxClaimedSide = 16384;

} // namespace

QImage DecodeLogo(const QByteArray &bytes)
{
    const LogoFormat format = SniffLogoFormat(bytes);
    if (format == LogoFormat::Unknown || bytes.size() > MaxLogoBytes)
        return {};
    // The renderer sees an SVG only as it is after the sanitiser: nothing outside it is read.
    const std::optional<QByteArray> sanitised = format == LogoFormat::Svg ? SanitiseSvgLogo(bytes) : bytes;
    if (!sanitised)
        return {};
    QBuffer buffer;
    buffer.setData(*sanitised);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtImageFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(DecodingLimitMiB);
    const QSize claimed = reader.size();
    if (claimed.isValid()) {
        if (claimed.width() > MaxClaimedSide || claimed.height() > MaxClaimedSide)
            return {};
        if (qMax(claimed.width(), claimed.height()) > MaxLogoSide)
            reader.setScaledSize(claimed.scaled(MaxLogoSide, MaxLogoSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (qMax(image.width(), image.height()) > MaxLogoSide)
        image = image.scaled(MaxLogoSide, MaxLogoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
