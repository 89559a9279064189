#include "GuideShelf.h"

#include "DisplayText.h"

GuideShelf::GuideShelf(QObject *parent)
    : QObject(parent)
    , m_index(std::make_unique<GuideIndex>(m_book))
{
}

GuideShelf::~GuideShelf() = default;

void GuideShelf::setBook(GuideBook book)
{
    m_book = std::move(book);
    m_index = std::make_unique<GuideIndex>(m_book);
    emit bookChanged();
}

void GuideShelf::setLearnedKeys(QHash<QByteArray, GuideKey> keys)
{
    if (keys == m_keys)
        return;
    m_keys = std::move(keys);
    emit keysChanged();
}

GuideKey GuideShelf::keyOf(const QByteArray &link, const QByteArray &name) const
{
    const auto found = m_keys.constFind(link);
    if (found != m_keys.constEnd())
        return *found;
    return GuideKey{{}, DisplayText(name), 0};
}

const GuideChannel *GuideShelf::channelOf(const GuideKey &key) const
{
    return m_index->find(key);
}

NowNext GuideShelf::nowNextOf(const QByteArray &link, const QByteArray &name, qint64 utc) const
{
    const GuideKey key = keyOf(link, name);
    const GuideChannel *channel = channelOf(key);
    return channel ? ProgrammesAt(*channel, utc, key.shiftHours) : NowNext();
}
