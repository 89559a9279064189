#include "GuideSavedForm.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 SavedMagic = 0x51564731;  // "QVG1"
// Not packed: the next start reads it in a few milliseconds, unpacking would take many more.
constexpr quint16 SavedVersion = 1;

} // namespace

QByteArray GuideSavedBytes(const GuideBook &book)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << SavedMagic << SavedVersion << qint32(book.channels.size());
    for (const GuideChannel &channel : book.channels) {
        out << channel.id << channel.displayNames << qint32(channel.programmes.size());
        for (const GuideProgramme &programme : channel.programmes)
            out << programme.start << programme.stop << programme.title << programme.subTitle << programme.description
                << programme.categories;
    }
    return bytes;
}

std::optional<GuideBook> GuideFromSavedBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 channels = 0;
    in >> magic >> version >> channels;
    if (magic != SavedMagic || version != SavedVersion || channels < 0)
        return std::nullopt;
    GuideBook book;
    qsizetype total = 0;
    for (qint32 c = 0; c < channels && in.status() == QDataStream::Ok; ++c) {
        GuideChannel channel;
        qint32 programmes = 0;
        in >> channel.id >> channel.displayNames >> programmes;
        total += programmes;
        if (programmes < 0 || total > MaxGuideProgrammes)
            return std::nullopt;
        for (qint32 p = 0; p < programmes && in.status() == QDataStream::Ok; ++p) {
            GuideProgramme programme;
            in >> programme.start >> programme.stop >> programme.title >> programme.subTitle >> programme.description
                >> programme.categories;
            channel.programmes.append(std::move(programme));
        }
        book.channels.append(std::move(channel));
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return book;
}
