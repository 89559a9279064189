// A guide comes from any server or file: any bytes (plain, gzip or xz) must be read as far as
// they make sense, keep only the wanted channels within the window and never more than the
// bounds, and what is kept must be saved and read back whole; any text must be read as a time
// or refused. Two models check what is kept:
// - what the reader passes over never changes what it keeps: a reading that wants one channel
//   keeps of it what a reading that wants four keeps, and ends with the same failure;
// - a guide that Qt's own XML reader reads without a fault is read as that reader reads it
//   (with the same bounds), where the bounded reader claims to read as XML does.
#include "FuzzCheck.h"
#include "GuideInput.h"
#include "GuideReader.h"
#include "GuideSavedForm.h"
#include "GuideTime.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <cstdint>

// This target runs with a memory limit for what the reader holds: the memory that
// AddressSanitizer keeps aside after it is freed (256 MB unless told) would count as well.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace {

const qint64 Now = 1797192000;  // 2026-12-13 20:00 UTC
// Bytes an attribute value is kept to, as the bounded reader keeps it.
constexpr qsizetype MaxValueBytes = 1024;

// A text as the reader keeps it, from the whole of it.
QString cut(const QString &whole, qsizetype maxLength)
{
    qsizetype from = 0;
    while (from < whole.size() && whole[from].isSpace())
        ++from;
    QString text = whole.sliced(from);
    if (text.size() > maxLength) {
        text.truncate(maxLength);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text.trimmed();
}

QString valueOf(const QXmlStreamAttributes &attributes, const QString &name)
{
    const QByteArray value = attributes.value(name).toUtf8();
    return QString::fromUtf8(value.first(std::min(value.size(), MaxValueBytes)));
}

// The guide as QXmlStreamReader reads it, kept by the same rules as the reader's; nothing
// when the model does not claim to know what the bounded reader keeps: a fault, a bound
// reached, or what one of the two readers alone knows (Qt's attribute defaults from a document
// type, a document type inside an element, names and nesting beyond the reader's bounds).
class ModelReading
{
public:
    ModelReading(QIODevice &xml, const GuideWanted &wanted)
        : m_xml(&xml)
        , m_wanted(wanted)
    {
        m_xml.setNamespaceProcessing(false);
    }

    std::optional<GuideBook> run()
    {
        while (m_known && !m_xml.atEnd()) {
            if (next() != QXmlStreamReader::StartElement)
                continue;
            if (m_xml.qualifiedName() == u"channel")
                readChannel();
            else if (m_xml.qualifiedName() == u"programme")
                readProgramme();
        }
        if (!m_known || m_xml.hasError())
            return std::nullopt;
        GuideBook book;
        for (GuideChannel &channel : m_channels)
            SettleProgrammes(channel.programmes);
        book.channels = std::move(m_channels);
        return book;
    }

private:
    // Qt takes controls and most punctuation for parts of a name, XML does not.
    static bool isName(QStringView name)
    {
        const auto isNameStart = [](QChar c) { return c.unicode() >= 0x80 || c.isLetter() || c == u'_' || c == u':'; };
        return !name.isEmpty() && name.toUtf8().size() <= 1024 && isNameStart(name[0])
            && std::all_of(name.begin(), name.end(), [&](QChar c) {
                   return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
               });
    }

    // Under a document type of its own file, a value keeps an undeclared entity as written;
    // Qt keeps it even where its name is none in XML. (A value written with "&amp;" reads the
    // same and is passed over too.)
    static bool keptReferencesAreNames(QStringView value)
    {
        for (qsizetype at = value.indexOf(u'&'); at >= 0; at = value.indexOf(u'&', at + 1)) {
            const qsizetype end = value.indexOf(u';', at + 1);
            if (end < 0)
                break;
            if (!isName(value.sliced(at + 1, end - at - 1)))
                return false;
        }
        return true;
    }

    // The next token, noting where the bounded reader would not read as Qt does.
    QXmlStreamReader::TokenType next()
    {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            ++m_depth;
            m_known = m_known && m_depth <= 256 && m_xml.attributes().size() <= 64 && isName(m_xml.qualifiedName());
            for (const QXmlStreamAttribute &attribute : m_xml.attributes())
                m_known = m_known && isName(attribute.qualifiedName()) && keptReferencesAreNames(attribute.value());
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        case QXmlStreamReader::DTD:
            m_known = m_known && m_depth == 0 && isName(m_xml.dtdName()) && m_xml.entityDeclarations().isEmpty()
                && !m_xml.text().contains(u"ATTLIST");
            break;
        case QXmlStreamReader::ProcessingInstruction:
            m_known = m_known && isName(m_xml.processingInstructionTarget());
            break;
        case QXmlStreamReader::EntityReference:
            m_known = m_known && isName(m_xml.name());
            break;
        default:
            break;
        }
        return token;
    }

    // The element's own text, whole; its children are passed over.
    QString text(qsizetype maxLength)
    {
        QString whole;
        const qsizetype depth = m_depth;
        while (m_known && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement && m_depth < depth)
                break;
            if ((token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference) && m_depth == depth)
                whole += m_xml.text();
        }
        return cut(whole, maxLength);
    }

    void skip()
    {
        text(0);
    }

    template <typename ReadChild>
    void children(ReadChild readChild)
    {
        const qsizetype depth = m_depth;
        while (m_known && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::StartElement)
                readChild(m_xml.qualifiedName().toString());
            else if (token == QXmlStreamReader::EndElement && m_depth < depth)
                return;
        }
    }

    void keepAnother(QStringList &texts, qsizetype maxCount, qsizetype maxLength)
    {
        if (texts.size() == maxCount)
            return skip();
        const QString kept = text(maxLength);
        if (!kept.isEmpty())
            texts.append(kept);
    }

    GuideChannel *channelOf(const QString &id)
    {
        const auto found = m_index.constFind(id);
        if (found != m_index.constEnd())
            return &m_channels[*found];
        if (m_channels.size() == MaxGuideChannels)
            return nullptr;
        m_index.insert(id, m_channels.size());
        m_channels.append(GuideChannel{id, {}, {}});
        return &m_channels.last();
    }

    void readChannel()
    {
        const QString id = valueOf(m_xml.attributes(), QStringLiteral("id"));
        QStringList names;
        children([&](const QString &child) {
            if (child == u"display-name")
                keepAnother(names, MaxGuideDisplayNames, MaxGuideDisplayName);
            else
                skip();
        });
        const bool wanted = m_wanted.wantsId(id)
            || std::any_of(names.cbegin(), names.cend(), [this](const QString &name) { return m_wanted.wantsName(name); });
        if (id.isEmpty() || !wanted)
            return;
        if (GuideChannel *channel = channelOf(id))
            channel->displayNames = (channel->displayNames + names).mid(0, MaxGuideDisplayNames);
    }

    void readProgramme()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString id = valueOf(attributes, QStringLiteral("channel"));
        const std::optional<qint64> start = ParseXmltvTime(valueOf(attributes, QStringLiteral("start")));
        const std::optional<qint64> stop = attributes.hasAttribute(QStringLiteral("stop"))
            ? ParseXmltvTime(valueOf(attributes, QStringLiteral("stop")))
            : std::nullopt;
        const qint64 from = Now - GuideKeptBeforeSeconds;
        const bool onAround = start && *start < Now + GuideKeptAheadSeconds
            && (stop && *stop > *start ? *stop > from : *start >= from);
        if (!(m_index.contains(id) || m_wanted.wantsId(id)) || !onAround)
            return skip();
        GuideProgramme programme{*start, stop && *stop > *start ? *stop : 0, {}, {}, {}, {}};
        children([&](const QString &child) {
            QString *first = child == u"title" ? &programme.title
                : child == u"sub-title"        ? &programme.subTitle
                : child == u"desc"             ? &programme.description
                                               : nullptr;
            if (first && first->isEmpty())
                *first = text(first == &programme.description ? MaxGuideDescription : MaxGuideTitle);
            else if (child == u"category")
                keepAnother(programme.categories, MaxGuideCategories, MaxGuideCategory);
            else
                skip();
        });
        if (m_xml.hasError() || ++m_kept >= MaxGuideProgrammes)
            return void(m_known = false);
        GuideChannel *channel = channelOf(id);
        if (channel && channel->programmes.size() < MaxGuideProgrammesPerChannel)
            channel->programmes.append(programme);
    }

    QXmlStreamReader m_xml;
    const GuideWanted &m_wanted;
    QList<GuideChannel> m_channels;
    QHash<QString, qsizetype> m_index;
    qsizetype m_depth = 0;
    qsizetype m_kept = 0;
    bool m_known = true;
};

GuideReading readFor(const QByteArray &bytes, const GuideWanted &wanted)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return ReadGuideFile(file, wanted, Now);
}

const GuideChannel *channelIn(const GuideBook &book, const QString &id)
{
    const auto found = std::find_if(book.channels.cbegin(), book.channels.cend(),
                                    [&](const GuideChannel &channel) { return channel.id == id; });
    return found == book.channels.cend() ? nullptr : &*found;
}

void checkBounds(const GuideReading &reading)
{
    const auto within = [](const QStringList &texts, qsizetype count, qsizetype length) {
        return texts.size() <= count
            && std::all_of(texts.cbegin(), texts.cend(), [length](const QString &t) { return !t.isEmpty() && t.size() <= length; });
    };
    qsizetype kept = 0;
    FUZZ_CHECK(reading.book.channels.size() <= MaxGuideChannels);
    for (const GuideChannel &channel : reading.book.channels) {
        FUZZ_CHECK(channel.id.size() <= MaxGuideChannelId);
        FUZZ_CHECK(within(channel.displayNames, MaxGuideDisplayNames, MaxGuideDisplayName));
        FUZZ_CHECK(channel.programmes.size() <= MaxGuideProgrammesPerChannel);
        qint64 previousStart = std::numeric_limits<qint64>::min();
        for (const GuideProgramme &programme : channel.programmes) {
            FUZZ_CHECK(programme.start > previousStart);
            FUZZ_CHECK(programme.stop > programme.start);
            FUZZ_CHECK(programme.start < Now + GuideKeptAheadSeconds);
            FUZZ_CHECK(programme.title.size() <= MaxGuideTitle && programme.subTitle.size() <= MaxGuideTitle);
            FUZZ_CHECK(programme.description.size() <= MaxGuideDescription);
            FUZZ_CHECK(within(programme.categories, MaxGuideCategories, MaxGuideCategory));
            previousStart = programme.start;
        }
        kept += channel.programmes.size();
    }
    FUZZ_CHECK(kept <= MaxGuideProgrammes);
    const QByteArray saved = GuideSavedBytes(reading.book);
    FUZZ_CHECK(saved.size() == SavedGuideBytes(reading.book) && saved.size() <= MaxGuideSavedBytes);
    FUZZ_CHECK(GuideFromSavedBytes(saved) == reading.book);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qint64> time = ParseXmltvTime(QString::fromLatin1(bytes.left(40)));
    // Four-digit years with offsets of at most 14 hours.
    FUZZ_CHECK(!time || (*time > -62167219200 - 86400 && *time < 253402300800 + 86400));

    // Ids as a guide in UTF-8 writes them, and one that it may write in another encoding or
    // with white space that XML reads as a space.
    const QStringList ids{QStringLiteral("a"), QStringLiteral("t\u00e9l\u00e9 1")};
    GuideWanted four;
    for (const QString &id : ids)
        four.add(GuideKey{id, {}, 0});
    four.add(GuideKey{QStringLiteral("b@feed"), {}, 0});
    four.add(GuideKey{{}, QStringLiteral("Channel C HD"), 0});
    const GuideReading reading = readFor(bytes, four);
    checkBounds(reading);

    // A channel with an archive keeps its past as far back as the archive reaches, the others
    // their two hours, within the same bounds.
    GuideWanted archived;
    archived.add(GuideKey{ids.first(), {}, 0, 3});
    archived.add(GuideKey{QStringLiteral("b@feed"), {}, 0});
    const GuideReading withArchive = readFor(bytes, archived);
    checkBounds(withArchive);
    for (const GuideChannel &channel : withArchive.book.channels) {
        const qint64 from = Now - (channel.id == ids.first() ? 3 * 86400 : GuideKeptBeforeSeconds);
        for (const GuideProgramme &programme : channel.programmes)
            FUZZ_CHECK(programme.stop > from);
    }

    // Far from the bounds that end a reading, wanting fewer changes nothing else.
    qsizetype kept = 0;
    for (const GuideChannel &channel : reading.book.channels)
        kept += channel.programmes.size();
    const bool farFromBounds = kept < MaxGuideProgrammes / 2 && SavedGuideBytes(reading.book) < MaxGuideKeptBytes / 2;
    for (const QString &id : ids) {
        if (!farFromBounds)
            break;
        GuideWanted one;
        one.add(GuideKey{id, {}, 0});
        const GuideReading alone = readFor(bytes, one);
        FUZZ_CHECK(alone.failure == reading.failure);
        for (const GuideChannel &channel : alone.book.channels) {
            const GuideChannel *inFour = channelIn(reading.book, channel.id);
            FUZZ_CHECK(inFour && *inFour == channel);
        }
        for (const GuideChannel &channel : reading.book.channels)
            FUZZ_CHECK(!one.wantsId(channel.id) || channelIn(alone.book, channel.id));
    }

    // Qt's reader holds whole texts: it is given no more than a little XML.
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    GuideInput xml(file, 256 * 1024);
    const std::optional<GuideBook> model = farFromBounds ? ModelReading(xml, four).run() : std::nullopt;
    if (model && xml.failure().isEmpty()) {
        if (!reading.failure.isEmpty() || reading.book != *model) {
            std::fprintf(stderr, "bounded reader: %s\n", qPrintable(reading.failure));
            FUZZ_CHECK(reading.failure.isEmpty());
            FUZZ_CHECK(reading.book == *model);
        }
    }
    return 0;
}
