/*
 * Turns stations' keys into the sets of channels a guide reading keeps, and finds a station's
 * channel in a book already read. Both sides match in the same way: by id, exactly or case-folded,
 * with "channel@feed" also tried as "channel", or, for a station without an id, by its normalised
 * name against the display names. GuideIndex stores indices into book.channels and holds the book
 * by reference, so the book must outlive the index and keep its channels unchanged.
 */
#include "GuideMatch.h"

#include "CatchupLink.h"
#include "DisplayText.h"

#include <QStringList>

#include <algorithm>

namespace {

QString channelOfFeed(const QString &id)
{
    // "a@b" gives "a"; an id without '@', or one that begins with it, gives empty, which callers
    // skip.
    const qsizetype at = id.indexOf(u'@');
    return at > 0 ? id.first(at) : QString();
}

bool isQualityWord(const QString &word)
{
    // Words arrive case-folded, so only the lower-case forms are needed.
    return word == u"hd" || word == u"fhd" || word == u"sd" || word == u"4k";
}

void insertFirst(QHash<QString, qsizetype> &table, const QString &key, qsizetype index)
{
    if (!table.contains(key))
        table.insert(key, index);
}

void keepDeepest(QHash<QString, int> &table, const QString &key, int archiveDays)
{
    // operator[] inserts 0 for a new key, so the key counts as wanted even at 0 days; 3 and then 7
    // days keep 7.
    int &days = table[key];
    days = std::max(days, archiveDays);
}

} // namespace

int GuideArchiveDays(const CatchupFacts &facts)
{
    if (facts.mode == CatchupFacts::Mode::None)
        return 0;
    // Days of 0 or less take DefaultCatchupDays, and either is capped at GuideMaxArchiveDays.
    return std::min(facts.days > 0 ? facts.days : DefaultCatchupDays, GuideMaxArchiveDays);
}

GuideKey GuideKeyOf(const Station &station)
{
    return GuideKey{QString::fromUtf8(station.guideId), DisplayText(station.name), station.guideShiftHours,
                    GuideArchiveDays(station.catchup)};
}

QString NormalisedChannelName(const QString &name)
{
    QStringList words;
    QString word;
    // "BBC One HD" splits into bbc, one and hd, drops hd, and gives "bbcone".
    for (const QChar c : name.toCaseFolded()) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    // A name that is only "HD" keeps it, since it has just one word.
    if (words.size() > 1 && isQualityWord(words.last()))
        words.removeLast();
    return words.join(QString());
}

void GuideWanted::add(const GuideKey &key)
{
    // A name that normalises to empty, such as punctuation alone, is never wanted.
    if (key.id.isEmpty()) {
        const QString name = NormalisedChannelName(key.name);
        if (!name.isEmpty())
            keepDeepest(m_names, name, key.archiveDays);
        return;
    }
    keepDeepest(m_ids, key.id.toCaseFolded(), key.archiveDays);
    // The channel part is also registered, so a guide that lists only "channel" serves a station
    // keyed "channel@feed".
    const QString channel = channelOfFeed(key.id);
    if (!channel.isEmpty())
        keepDeepest(m_ids, channel.toCaseFolded(), key.archiveDays);
}

int GuideWanted::archiveDaysOf(const QString &channelId, const QStringList &displayNames) const
{
    int days = m_ids.value(channelId.toCaseFolded());
    // When no station is matched by name, the display names are not normalised at all.
    if (!m_names.isEmpty()) {
        for (const QString &name : displayNames)
            days = std::max(days, m_names.value(NormalisedChannelName(name)));
    }
    return days;
}

bool GuideWanted::wantsId(const QString &channelId) const
{
    return m_ids.contains(channelId.toCaseFolded());
}

bool GuideWanted::wantsName(const QString &displayName) const
{
    return !m_names.isEmpty() && m_names.contains(NormalisedChannelName(displayName));
}

GuideIndex::GuideIndex(const GuideBook &book)
    : m_book(book)
{
    for (qsizetype i = 0; i < book.channels.size(); ++i) {
        const GuideChannel &channel = book.channels[i];
        // The first channel of an id or a name is the one found.
        insertFirst(m_exact, channel.id, i);
        insertFirst(m_folded, channel.id.toCaseFolded(), i);
        for (const QString &name : channel.displayNames)
            insertFirst(m_names, NormalisedChannelName(name), i);
    }
}

const GuideChannel *GuideIndex::byId(const QString &id) const
{
    const QString channel = channelOfFeed(id);
    // Exact matches win over folded ones, and within each table the whole id wins over its channel
    // part.
    for (const auto *table : {&m_exact, &m_folded}) {
        const bool folded = table == &m_folded;
        for (const QString &candidate : {id, channel}) {
            if (candidate.isEmpty())
                continue;
            // The folded table's keys were folded when it was built, so the candidate must be
            // folded too.
            const auto found = table->constFind(folded ? candidate.toCaseFolded() : candidate);
            if (found != table->constEnd())
                return &m_book.channels[*found];
        }
    }
    return nullptr;
}

const GuideChannel *GuideIndex::find(const GuideKey &key) const
{
    if (!key.id.isEmpty())
        return byId(key.id);
    const QString name = NormalisedChannelName(key.name);
    if (name.isEmpty())
        return nullptr;
    const auto found = m_names.constFind(name);
    return found != m_names.constEnd() ? &m_book.channels[*found] : nullptr;
}
