#include "GuideReader.h"

#include "BoundedXmlReader.h"
#include "GuideInput.h"
#include "GuideSavedForm.h"
#include "GuideTime.h"

#include <QCoreApplication>
#include <QHash>
#include <QMultiMap>
#include <QStringDecoder>

#include <algorithm>

namespace {

using Token = BoundedXmlReader::Token;

static_assert(BoundedXmlReader::MaxValueBytes <= MaxGuideChannelId, "a channel id is an attribute value");

// The text of one element as it is kept: without the white space around it and cut at a number
// of characters, as its pieces arrive, so that a text of any length costs no more than that.
// Its pieces are decoded into one buffer kept from text to text: only what is kept is taken.
class KeptText
{
public:
    void start(qsizetype maxLength)
    {
        m_length = 0;
        m_maxLength = maxLength;
        m_decoder.resetState();
        // A byte gives at most one character: four times the room left in bytes is decoded at
        // most, and it may end past the room.
        m_buffer.resize(std::max(m_buffer.size(), m_maxLength + m_decoder.requiredSpace(4 * m_maxLength)));
    }

    void add(QByteArrayView utf8)
    {
        while (!utf8.isEmpty() && m_length < m_maxLength) {
            const qsizetype take = std::min(utf8.size(), 4 * (m_maxLength - m_length));
            QChar *from = m_buffer.data() + m_length;
            QChar *end = m_decoder.appendToBuffer(from, utf8.first(take));
            utf8 = utf8.sliced(take);
            if (m_length == 0) {
                const QChar *text = std::find_if(from, end, [](QChar c) { return !c.isSpace(); });
                end = std::copy(text, static_cast<const QChar *>(end), from);
            }
            m_length = std::min(qsizetype(end - m_buffer.data()), m_maxLength);
        }
    }

    QString take() const
    {
        qsizetype length = m_length;
        // A cut between the halves of a character leaves out its first half as well.
        if (length > 0 && m_buffer[length - 1].isHighSurrogate())
            --length;
        return QStringView(m_buffer.constData(), length).trimmed().toString();
    }

private:
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    qsizetype m_length = 0;
    qsizetype m_maxLength = 0;
};

class Reading
{
public:
    Reading(QIODevice &xml, const GuideWanted &wanted, qint64 nowUtc, qint64 keptBytes)
        : m_xml(xml)
        , m_wanted(wanted)
        , m_now(nowUtc)
        , m_from(nowUtc - GuideKeptBeforeSeconds)
        , m_to(nowUtc + GuideKeptAheadSeconds)
        , m_keptBytes(keptBytes)
        , m_bytesLeft(keptBytes)
    {
    }

    GuideReading run()
    {
        while (m_failure.isEmpty()) {
            const Token token = m_xml.readNext();
            if (token == Token::EndDocument || token == Token::Invalid)
                break;
            if (token != Token::StartElement)
                continue;
            if (m_xml.name() == "channel")
                readChannel();
            else if (m_xml.name() == "programme")
                readProgramme();
        }
        if (m_failure.isEmpty() && m_xml.declaresEntities())
            m_failure = QCoreApplication::translate("GuideReader", "the guide declares entities, which are not read");
        else if (m_failure.isEmpty() && m_xml.hasError())
            m_failure = QCoreApplication::translate("GuideReader", "the guide is not well-formed XML (line %1: %2)").arg(m_xml.lineNumber()).arg(m_xml.errorString());
        GuideReading reading;
        for (GuideChannel &channel : m_channels) {
            const auto archive = m_archives.constFind(channel.id);
            if (archive != m_archives.cend())
                channel.programmes.append(archive->values());
            SettleProgrammes(channel.programmes);
        }
        reading.book.channels = std::move(m_channels);
        reading.failure = m_failure;
        reading.cut = m_cut;
        return reading;
    }

private:
    // Reads the children of the element just started, up to its end tag: readChild reads each
    // one from its start tag to its end; the text between them is passed over.
    template <typename ReadChild>
    void readChildren(ReadChild readChild)
    {
        for (;;) {
            switch (m_xml.readNext()) {
            case Token::StartElement:
                readChild(m_xml.name());
                break;
            case Token::Characters:
                break;
            default:
                return;
            }
        }
    }

    // The text of the element just started, as far as it is kept; its children are passed over.
    QString readText(qsizetype maxLength)
    {
        m_text.start(maxLength);
        for (;;) {
            switch (m_xml.readNext()) {
            case Token::Characters:
                m_text.add(m_xml.text());
                break;
            case Token::StartElement:
                m_xml.skipElement();
                break;
            default:
                return m_text.take();
            }
        }
    }

    // Titles and descriptions may come once per language: the first that says anything is
    // the guide's own.
    void keepFirst(QString &field, qsizetype maxLength)
    {
        if (field.isEmpty())
            field = readText(maxLength);
        else
            m_xml.skipElement();
    }

    // Empty ones say nothing, and more than a few say no more.
    void keepAnother(QStringList &texts, qsizetype maxCount, qsizetype maxLength)
    {
        if (texts.size() == maxCount) {
            m_xml.skipElement();
            return;
        }
        QString text = readText(maxLength);
        if (!text.isEmpty())
            texts.append(std::move(text));
    }

    bool spend(qint64 bytes)
    {
        if (bytes > m_bytesLeft) {
            m_cut = true;
            m_failure = QCoreApplication::translate("GuideReader", "the programmes of your channels take more than %1 MiB; the rest is left out")
                            .arg(std::max<qint64>(1, m_keptBytes >> 20));
            return false;
        }
        m_bytesLeft -= bytes;
        return true;
    }

    // The channel kept for an id; nothing when no more can be kept.
    GuideChannel *channelOf(const QString &id)
    {
        const auto found = m_channelIndex.constFind(id);
        if (found != m_channelIndex.constEnd())
            return &m_channels[*found];
        GuideChannel channel{id, {}, {}};
        if (m_channels.size() == MaxGuideChannels || !spend(SavedChannelBytes(channel)))
            return nullptr;
        m_channelIndex.insert(id, m_channels.size());
        m_channels.append(std::move(channel));
        return &m_channels.last();
    }

    void readChannel()
    {
        const QString id = QString::fromUtf8(m_xml.attribute("id").value_or(QByteArrayView()));
        QStringList names;
        readChildren([&](QByteArrayView child) {
            if (child == "display-name")
                keepAnother(names, MaxGuideDisplayNames, MaxGuideDisplayName);
            else
                m_xml.skipElement();
        });
        if (id.isEmpty())
            return;
        const bool wanted = m_wanted.wantsId(id)
            || std::any_of(names.cbegin(), names.cend(), [this](const QString &name) { return m_wanted.wantsName(name); });
        if (!wanted)
            return;
        GuideChannel *channel = channelOf(id);
        if (!channel)
            return;
        for (QString &name : names) {
            if (channel->displayNames.size() == MaxGuideDisplayNames || !spend(SavedTextBytes(name)))
                break;
            channel->displayNames.append(std::move(name));
        }
        const int archiveDays = m_wanted.archiveDaysOf(id, channel->displayNames);
        m_archiveDays.insert(id, archiveDays);
        if (id == m_lastChannelId) {
            m_lastChannelWanted = true;
            m_lastChannelFrom = keptFrom(archiveDays);
        }
    }

    qint64 keptFrom(int archiveDays) const
    {
        return m_now - GuideKeptBefore(archiveDays);
    }

    // Guides list a channel's programmes together: the answer for the last channel asked
    // about serves the next programme without decoding and folding its id again.
    bool isWantedChannel(QByteArrayView id)
    {
        if (id != m_lastChannelBytes) {
            m_lastChannelBytes = id.toByteArray();
            m_lastChannelId = QString::fromUtf8(id);
            m_lastChannelWanted = m_channelIndex.contains(m_lastChannelId) || m_wanted.wantsId(m_lastChannelId);
            const auto known = m_archiveDays.constFind(m_lastChannelId);
            m_lastChannelFrom = keptFrom(known != m_archiveDays.cend() ? *known : m_wanted.archiveDaysOf(m_lastChannelId));
        }
        return m_lastChannelWanted;
    }

    std::optional<qint64> timeOf(QByteArrayView attribute) const
    {
        const std::optional<QByteArrayView> value = m_xml.attribute(attribute);
        return value ? ParseXmltvTime(QString::fromUtf8(*value)) : std::nullopt;
    }

    void readProgramme()
    {
        if (!isWantedChannel(m_xml.attribute("channel").value_or(QByteArrayView()))) {
            m_xml.skipElement();
            return;
        }
        const std::optional<qint64> start = timeOf("start");
        const std::optional<qint64> stop = timeOf("stop");
        const auto onSince = [&](qint64 from) {
            return start && *start < m_to && (stop && *stop > *start ? *stop > from : *start >= from);
        };
        if (!onSince(m_lastChannelFrom)) {
            m_xml.skipElement();
            return;
        }
        // Kept only for the channel's archive: over before the two hours around now begin.
        const bool archived = !onSince(m_from);
        if (archived && !archiveHasRoom()) {
            m_xml.skipElement();
            return;
        }
        const QString channelId = m_lastChannelId;
        if (m_kept >= MaxGuideProgrammes) {
            m_cut = true;
            m_failure = QCoreApplication::translate("GuideReader", "the guide holds more than %1 programmes for your channels; the rest is left out")
                            .arg(MaxGuideProgrammes);
            return;
        }
        GuideProgramme programme;
        programme.start = *start;
        programme.stop = stop && *stop > *start ? *stop : 0;
        readChildren([&](QByteArrayView child) {
            if (child == "title")
                keepFirst(programme.title, MaxGuideTitle);
            else if (child == "sub-title")
                keepFirst(programme.subTitle, MaxGuideTitle);
            else if (child == "desc")
                keepFirst(programme.description, MaxGuideDescription);
            else if (child == "category")
                keepAnother(programme.categories, MaxGuideCategories, MaxGuideCategory);
            else
                m_xml.skipElement();
        });
        // A programme that the fault cut short is not known whole.
        if (m_xml.hasError())
            return;
        const qint64 bytes = SavedProgrammeBytes(programme);
        GuideChannel *channel = channelOf(channelId);
        if (!channel)
            return;
        if (archived) {
            keepInArchive(*channel, std::move(programme), bytes);
            return;
        }
        if (channel->programmes.size() + archivedOf(channelId) == MaxGuideProgrammesPerChannel || !spend(bytes))
            return;
        channel->programmes.append(std::move(programme));
        ++m_kept;
    }

    qsizetype archivedOf(const QString &channelId) const
    {
        const auto archive = m_archives.constFind(channelId);
        return archive != m_archives.cend() ? archive->size() : 0;
    }

    // A channel's past is kept by its start, so that once the channel's share is full a later
    // programme takes the place of the oldest: the days just gone are the ones asked for most.
    void keepInArchive(const GuideChannel &channel, GuideProgramme programme, qint64 bytes)
    {
        QMultiMap<qint64, GuideProgramme> &archive = m_archives[channel.id];
        if (archive.size() == MaxGuideArchiveProgrammesPerChannel
            || channel.programmes.size() + archive.size() == MaxGuideProgrammesPerChannel) {
            if (archive.isEmpty() || archive.firstKey() >= programme.start)
                return;
            const qint64 freed = SavedProgrammeBytes(archive.first());
            archive.erase(archive.begin());
            m_bytesLeft += freed;
            m_archiveBytes -= freed;
            --m_archiveProgrammes;
            --m_kept;
        }
        if (!archiveHasRoom(bytes) || !spend(bytes))
            return;
        const qint64 start = programme.start;
        archive.insert(start, std::move(programme));
        m_archiveBytes += bytes;
        ++m_archiveProgrammes;
        ++m_kept;
    }

    // An archive's past beyond its share is passed over without a word, as a channel's
    // programmes beyond its bound are: what is on around now is all there.
    bool archiveHasRoom(qint64 bytes = 0) const
    {
        return m_archiveProgrammes < MaxGuideArchiveProgrammes && m_archiveBytes + bytes <= GuideArchiveShareOf(m_keptBytes);
    }

    BoundedXmlReader m_xml;
    const GuideWanted &m_wanted;
    const qint64 m_now;
    const qint64 m_from;
    const qint64 m_to;
    const qint64 m_keptBytes;
    qint64 m_bytesLeft;
    QList<GuideChannel> m_channels;
    QHash<QString, qsizetype> m_channelIndex;
    // Of the wanted channels, the days of their archives; and the past kept for them apart,
    // to join the rest at the end.
    QHash<QString, int> m_archiveDays;
    QHash<QString, QMultiMap<qint64, GuideProgramme>> m_archives;
    qsizetype m_archiveProgrammes = 0;
    qint64 m_archiveBytes = 0;
    qsizetype m_kept = 0;
    KeptText m_text;
    QString m_failure;
    bool m_cut = false;
    QByteArray m_lastChannelBytes;
    QString m_lastChannelId;
    bool m_lastChannelWanted = false;
    qint64 m_lastChannelFrom = 0;
};

} // namespace

GuideReading ReadGuide(QIODevice &xml, const GuideWanted &wanted, qint64 nowUtc, qint64 keptBytes)
{
    return Reading(xml, wanted, nowUtc, keptBytes).run();
}

GuideReading ReadGuideFile(QIODevice &file, const GuideWanted &wanted, qint64 nowUtc,
                           const std::atomic<bool> *cancelled, qint64 keptBytes)
{
    GuideInput input(file, MaxGuideXmlBytes, cancelled);
    GuideReading reading = ReadGuide(input, wanted, nowUtc, keptBytes);
    if (!input.failure().isEmpty()) {
        reading.failure = input.failure();
        reading.cut = false;
    }
    return reading;
}
