/*
 * Turns a link and name into a square pixmap for a list row. Fitted logos are cached by link and
 * fallback pictures by name, each cache sized by HeldIcons. When the loader reports that a link's
 * logo has loaded, that link's cached pixmap is dropped, so the next call rebuilds it from the new
 * image.
 */
#include "LogoIcons.h"

#include "LogoFallback.h"
#include "LogoLoader.h"

#include <QPainter>

namespace {

// Some screenfuls of rows: each icon is small, and a dropped one is made again cheaply.
constexpr int HeldIcons = 400;

} // namespace

LogoIcons::LogoIcons(LogoLoader &loader, int side, QObject *parent)
    : QObject(parent)
    , m_loader(loader)
    , m_side(side)
    , m_logos(HeldIcons)
    , m_fallbacks(HeldIcons)
{
    connect(&m_loader, &LogoLoader::logoLoaded, this, [this](const QByteArray &link) { m_logos.remove(link); });
}

QPixmap LogoIcons::icon(const QByteArray &link, const QString &name)
{
    if (!link.isEmpty()) {
        if (const QPixmap *held = m_logos.object(link))
            return *held;
        const QImage image = m_loader.image(link);
        if (!image.isNull()) {
            auto *logo = new QPixmap(QPixmap::fromImage(FittedLogo(image, m_side)));
            const QPixmap result = *logo;
            m_logos.insert(link, logo);
            return result;
        }
    }
    // An empty link, or one the loader has no image for yet, gets the initials picture, which is
    // cached by name.
    if (const QPixmap *held = m_fallbacks.object(name))
        return *held;
    auto *fallback = new QPixmap(QPixmap::fromImage(FallbackLogo(name, m_side)));
    const QPixmap result = *fallback;
    m_fallbacks.insert(name, fallback);
    return result;
}

QImage FittedLogo(const QImage &image, int side)
{
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // The scaled image is centred. For example, with side 32 and a 32×16 scaled image, 8
    // transparent rows remain above and below.
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return square;
}
