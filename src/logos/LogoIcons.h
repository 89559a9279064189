#pragma once

#include <QByteArray>
#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QString>

class LogoLoader;

// The logos of a list at the size the list paints them, made once per link and size rather
// than at every paint; a station whose logo is not loaded (or has none) gets its fallback.
class LogoIcons : public QObject
{
    Q_OBJECT

public:
    LogoIcons(LogoLoader &loader, int side, QObject *parent = nullptr);

    QPixmap icon(const QByteArray &link, const QString &name);
    int side() const { return m_side; }
    LogoLoader &loader() const { return m_loader; }

private:
    LogoLoader &m_loader;
    const int m_side;
    QCache<QByteArray, QPixmap> m_logos;
    QCache<QString, QPixmap> m_fallbacks;
};

// The image scaled to fit a square of `side`, centred on a transparent square.
QImage FittedLogo(const QImage &image, int side);
