/*
 * Draws the logo shown when a station has none: its initials in bold white, centred on a square
 * whose fill colour comes from a hash of the name.
 */
#include "LogoFallback.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QPainter>

QString StationInitials(const QString &name)
{
    QString initials;
    bool inWord = false;
    for (const QChar c : name) {
        const bool partOfWord = c.isLetterOrNumber();
        // A letter or digit that follows a non-word character starts a word. For example, "BBC
        // Radio 4" gives "BR", and the loop stops after two initials.
        if (partOfWord && !inWord)
            initials += c.toUpper();
        inWord = partOfWord;
        if (initials.size() == 2)
            break;
    }
    return initials;
}

QImage FallbackLogo(const QString &name, int side)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The first two hash bytes form a number from 0 to 65535, which is reduced to a hue from 0 to
    // 359.
    const int hue = (quint8(hash[0]) << 8 | quint8(hash[1])) % 360;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsl(hue, 140, 90));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setBold(true);
    // The text is two fifths of the side, at least 6 pixels; for example, side 48 gives 19.
    font.setPixelSize(qMax(6, side * 2 / 5));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, StationInitials(name));
    return image;
}
