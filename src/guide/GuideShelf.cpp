/*
 * Keeps the run's guide book with an index built over it: setBook swaps the book, rebuilds the
 * index from it and signals, and every lookup by key goes through that index.
 */
#include "GuideShelf.h"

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

const GuideChannel *GuideShelf::channelOf(const GuideKey &key) const
{
    return m_index->find(key);
}

NowNext GuideShelf::nowNextOf(const GuideKey &key, qint64 utc) const
{
    const GuideChannel *channel = channelOf(key);
    return channel ? ProgrammesAt(*channel, utc, key.shiftHours) : NowNext();
}
