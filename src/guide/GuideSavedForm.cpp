/*
 * Writes and reads the saved form of a GuideBook as a QDataStream: a header with the channel
 * count, then each channel's id, names and programme count, followed by its programmes. Writing
 * first picks the channels and programmes with the same bound checks and size formulas the reader
 * enforces, so whatever is written reads back. Reading checks each count and each text's length
 * before taking it, and gives nothing on any mismatch. The Saved*Bytes functions give those sizes
 * without serialising anything.
 */
#include "GuideSavedForm.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 SavedMagic = 0x51564731;  // "QVG1"
// Not packed: the next start reads it in a few milliseconds, unpacking would take many more.
// Version 2: texts and counts within the reading's bounds.
constexpr quint16 SavedVersion = 2;

// True when there are at most count texts and none is longer than length characters.
bool allWithin(const QStringList &texts, qsizetype count, qsizetype length)
{
    return texts.size() <= count
        && std::all_of(texts.cbegin(), texts.cend(), [length](const QString &text) { return text.size() <= length; });
}

bool isWithinBounds(const GuideProgramme &programme)
{
    return programme.title.size() <= MaxGuideTitle && programme.subTitle.size() <= MaxGuideTitle
        && programme.description.size() <= MaxGuideDescription
        && allWithin(programme.categories, MaxGuideCategories, MaxGuideCategory);
}

// A channel's own texts; its programmes are counted one by one.
bool isWithinBounds(const GuideChannel &channel)
{
    return channel.id.size() <= MaxGuideChannelId
        && allWithin(channel.displayNames, MaxGuideDisplayNames, MaxGuideDisplayName);
}

// A text of at most maxLength characters: its length is looked at before any of it is read.
bool readText(QDataStream &in, QString &text, qsizetype maxLength)
{
    // peek leaves the prefix in place for the >> that follows. A QString is stored as a big-endian
    // byte count, with 0xFFFFFFFF for a null string, followed by UTF-16.
    const QByteArray length = in.device()->peek(4);
    if (in.status() != QDataStream::Ok || length.size() < 4)
        return false;
    const quint32 bytes = qFromBigEndian<quint32>(length.constData());
    const quint32 nullText = 0xFFFFFFFF;
    // The limit is two bytes per character, so a maxLength of 200 allows 400 bytes; a huge claimed
    // length is refused before anything is allocated.
    if (bytes != nullText && bytes > 2 * quint32(maxLength))
        return false;
    in >> text;
    return in.status() == QDataStream::Ok;
}

bool readTexts(QDataStream &in, QStringList &texts, qsizetype maxCount, qsizetype maxLength)
{
    quint32 count = 0;
    in >> count;
    // The count is checked before any text is read.
    if (in.status() != QDataStream::Ok || count > quint32(maxCount))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        if (!readText(in, text, maxLength))
            return false;
        texts.append(std::move(text));
    }
    return true;
}

} // namespace

qint64 SavedTextBytes(const QString &text)
{
    // A 4-byte length plus 2 bytes per UTF-16 unit: "abc" weighs 10.
    return 4 + 2 * qint64(text.size());
}

qint64 SavedProgrammeBytes(const GuideProgramme &programme)
{
    // start and stop are 8 bytes each, then three texts and a 4-byte category count.
    qint64 bytes = 8 + 8 + SavedTextBytes(programme.title) + SavedTextBytes(programme.subTitle)
        + SavedTextBytes(programme.description) + 4;
    for (const QString &category : programme.categories)
        bytes += SavedTextBytes(category);
    return bytes;
}

qint64 SavedChannelBytes(const GuideChannel &channel)
{
    // The id, then the 4-byte name count and the 4-byte programme count.
    qint64 bytes = SavedTextBytes(channel.id) + 4 + 4;
    for (const QString &name : channel.displayNames)
        bytes += SavedTextBytes(name);
    return bytes;
}

qint64 SavedGuideBytes(const GuideBook &book)
{
    // The header holds a 4-byte magic, a 2-byte version and a 4-byte channel count.
    qint64 bytes = SavedGuideHeaderBytes;
    for (const GuideChannel &channel : book.channels) {
        bytes += SavedChannelBytes(channel);
        for (const GuideProgramme &programme : channel.programmes)
            bytes += SavedProgrammeBytes(programme);
    }
    return bytes;
}

QByteArray GuideSavedBytes(const GuideBook &book)
{
    // The book's channels and programmes in its order, those beyond the bounds left out, up to
    // the first that no longer fits.
    QList<const GuideChannel *> channels;
    QList<QList<const GuideProgramme *>> programmes;
    qint64 bytes = SavedGuideHeaderBytes;
    qsizetype total = 0;
    const auto fits = [&bytes](qint64 more) { return bytes + more <= MaxGuideSavedBytes; };
    bool full = false;
    for (const GuideChannel &channel : book.channels) {
        // A channel beyond MaxGuideChannels or the text bounds is skipped, while later ones are
        // still tried.
        if (channels.size() == MaxGuideChannels || !isWithinBounds(channel))
            continue;
        if (!fits(SavedChannelBytes(channel)))
            break;
        bytes += SavedChannelBytes(channel);
        channels.append(&channel);
        programmes.append(QList<const GuideProgramme *>());
        for (const GuideProgramme &programme : channel.programmes) {
            // Programmes beyond a count are skipped in the same way.
            if (programmes.last().size() == MaxGuideProgrammesPerChannel || total == MaxGuideProgrammes
                || !isWithinBounds(programme))
                continue;
            // The first programme that does not fit ends the whole writing, even if later channels
            // are smaller; its channel keeps the programmes before it.
            full = !fits(SavedProgrammeBytes(programme));
            if (full)
                break;
            bytes += SavedProgrammeBytes(programme);
            programmes.last().append(&programme);
            ++total;
        }
        if (full)
            break;
    }
    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    // A fixed stream version keeps the format the same whatever Qt version runs.
    out.setVersion(QDataStream::Qt_6_4);
    out << SavedMagic << SavedVersion << qint32(channels.size());
    for (qsizetype c = 0; c < channels.size(); ++c) {
        out << channels[c]->id << channels[c]->displayNames << qint32(programmes[c].size());
        for (const GuideProgramme *programme : programmes[c])
            out << programme->start << programme->stop << programme->title << programme->subTitle
                << programme->description << programme->categories;
    }
    return saved;
}

std::optional<GuideBook> GuideFromSavedBytes(const QByteArray &bytes)
{
    // Larger input is refused before anything is parsed.
    if (bytes.size() > MaxGuideSavedBytes)
        return std::nullopt;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 channels = 0;
    in >> magic >> version >> channels;
    if (magic != SavedMagic || version != SavedVersion || channels < 0 || channels > MaxGuideChannels)
        return std::nullopt;
    GuideBook book;
    qsizetype total = 0;
    for (qint32 c = 0; c < channels; ++c) {
        GuideChannel channel;
        qint32 programmes = 0;
        if (!readText(in, channel.id, MaxGuideChannelId)
            || !readTexts(in, channel.displayNames, MaxGuideDisplayNames, MaxGuideDisplayName))
            return std::nullopt;
        in >> programmes;
        // total is summed before the checks, so the overall limit is checked across channels.
        total += programmes;
        if (programmes < 0 || programmes > MaxGuideProgrammesPerChannel || total > MaxGuideProgrammes)
            return std::nullopt;
        for (qint32 p = 0; p < programmes; ++p) {
            GuideProgramme programme;
            in >> programme.start >> programme.stop;
            if (!readText(in, programme.title, MaxGuideTitle) || !readText(in, programme.subTitle, MaxGuideTitle)
                || !readText(in, programme.description, MaxGuideDescription)
                || !readTexts(in, programme.categories, MaxGuideCategories, MaxGuideCategory))
                return std::nullopt;
            channel.programmes.append(std::move(programme));
        }
        book.channels.append(std::move(channel));
    }
    // Catches a stream that ran short after the last text.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return book;
}
