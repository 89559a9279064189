#include "GuideReader.h"

#include "GuideInput.h"
#include "GuideTime.h"
#include "ProgrammeSkipper.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

class Reading
{
public:
    Reading(ProgrammeSkipper &xml, const GuideWanted &wanted, qint64 nowUtc)
        : m_skipper(xml)
        , m_xml(&xml)
        , m_wanted(wanted)
        , m_from(nowUtc - GuideKeptBeforeSeconds)
        , m_to(nowUtc + GuideKeptAheadSeconds)
    {
    }

    GuideReading run()
    {
        while (!m_xml.atEnd() && m_failure.isEmpty()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                if (!m_xml.entityDeclarations().isEmpty())
                    m_failure = QStringLiteral("the guide declares entities, which are not read");
                break;
            case QXmlStreamReader::StartElement:
                if (m_xml.name() == u"channel")
                    readChannel();
                else if (m_xml.name() == u"programme")
                    readProgramme();
                // The channels come first: once a programme comes, every channel wanted is
                // known, and the programmes of the others need not be parsed at all.
                if (!m_channelsKnown && m_xml.name() == u"programme") {
                    m_channelsKnown = true;
                    m_skipper.skipFrom([this](QStringView id) { return isWantedChannel(id); });
                }
                break;
            default:
                break;
            }
        }
        if (m_failure.isEmpty() && m_xml.hasError())
            m_failure = QStringLiteral("the guide is not well-formed XML (line %1: %2)")
                            .arg(m_xml.lineNumber())
                            .arg(m_xml.errorString());
        GuideReading reading;
        for (GuideChannel &channel : m_channels)
            SettleProgrammes(channel.programmes);
        reading.book.channels = std::move(m_channels);
        reading.failure = m_failure;
        return reading;
    }

private:
    GuideChannel &channelOf(const QString &id)
    {
        const auto found = m_channelIndex.constFind(id);
        if (found != m_channelIndex.constEnd())
            return m_channels[*found];
        m_channelIndex.insert(id, m_channels.size());
        m_channels.append(GuideChannel{id, {}, {}});
        return m_channels.last();
    }

    void readChannel()
    {
        const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
        QStringList names;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"display-name")
                names.append(m_xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
            else
                m_xml.skipCurrentElement();
        }
        if (id.isEmpty())
            return;
        const bool wanted = m_wanted.wantsId(id)
            || std::any_of(names.cbegin(), names.cend(), [this](const QString &name) { return m_wanted.wantsName(name); });
        if (!wanted)
            return;
        channelOf(id).displayNames += names;
        if (id == m_lastChannelId)
            m_lastChannelWanted = true;
    }

    // Guides list a channel's programmes together: the answer for the last channel asked
    // about serves the next programme without folding its id again.
    bool isWantedChannel(QStringView id)
    {
        if (id != m_lastChannelId) {
            m_lastChannelId = id.toString();
            m_lastChannelWanted = m_channelIndex.contains(m_lastChannelId) || m_wanted.wantsId(m_lastChannelId);
        }
        return m_lastChannelWanted;
    }

    void readProgramme()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (!isWantedChannel(attributes.value(QLatin1String("channel")))) {
            m_xml.skipCurrentElement();
            return;
        }
        const std::optional<qint64> start = ParseXmltvTime(attributes.value(QLatin1String("start")));
        const std::optional<qint64> stop = attributes.hasAttribute(QLatin1String("stop"))
            ? ParseXmltvTime(attributes.value(QLatin1String("stop")))
            : std::optional<qint64>();
        const bool onAround = start && *start < m_to && (stop && *stop > *start ? *stop > m_from : *start >= m_from);
        if (!onAround) {
            m_xml.skipCurrentElement();
            return;
        }
        const QString channelId = m_lastChannelId;
        if (m_kept >= MaxGuideProgrammes) {
            m_failure = QStringLiteral("the guide holds more than %1 programmes for your channels; the rest is left out")
                            .arg(MaxGuideProgrammes);
            return;
        }
        GuideProgramme programme;
        programme.start = *start;
        programme.stop = stop && *stop > *start ? *stop : 0;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"title")
                keepFirst(programme.title);
            else if (name == u"sub-title")
                keepFirst(programme.subTitle);
            else if (name == u"desc")
                keepFirst(programme.description);
            else if (name == u"category")
                programme.categories.append(elementText());
            else
                m_xml.skipCurrentElement();
        }
        // A programme that the fault cut short is not known whole.
        if (m_xml.hasError())
            return;
        programme.description.truncate(MaxGuideDescription);
        channelOf(channelId).programmes.append(std::move(programme));
        ++m_kept;
    }

    QString elementText()
    {
        return m_xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    }

    // Titles and descriptions may come once per language: the first is the guide's own.
    void keepFirst(QString &field)
    {
        QString text = elementText();
        if (field.isEmpty())
            field = std::move(text);
    }

    ProgrammeSkipper &m_skipper;
    QXmlStreamReader m_xml;
    const GuideWanted &m_wanted;
    qint64 m_from;
    qint64 m_to;
    QList<GuideChannel> m_channels;
    QHash<QString, qsizetype> m_channelIndex;
    qsizetype m_kept = 0;
    QString m_failure;
    QString m_lastChannelId;
    bool m_lastChannelWanted = false;
    bool m_channelsKnown = false;
};

} // namespace

GuideReading ReadGuide(QIODevice &xml, const GuideWanted &wanted, qint64 nowUtc)
{
    ProgrammeSkipper skipper(xml);
    return Reading(skipper, wanted, nowUtc).run();
}

GuideReading ReadGuideFile(QIODevice &file, const GuideWanted &wanted, qint64 nowUtc,
                           const std::atomic<bool> *cancelled)
{
    GuideInput input(file, MaxGuideXmlBytes, cancelled);
    GuideReading reading = ReadGuide(input, wanted, nowUtc);
    if (!input.failure().isEmpty())
        reading.failure = input.failure();
    return reading;
}
