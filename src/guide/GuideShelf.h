#pragma once

#include "GuideData.h"
#include "GuideMatch.h"
#include "NowNext.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <memory>

// The guides of this run: what was kept of them, and the guide keys learned of stations
// (from the lists they came in) by their links.
class GuideShelf : public QObject
{
    Q_OBJECT

public:
    explicit GuideShelf(QObject *parent = nullptr);
    ~GuideShelf() override;

    const GuideBook &book() const { return m_book; }
    void setBook(GuideBook book);

    // All the keys learned, in place of those before.
    void setLearnedKeys(QHash<QByteArray, GuideKey> keys);
    // The key learned for the link; without one, the station is known by its name.
    GuideKey keyOf(const QByteArray &link, const QByteArray &name) const;
    const QHash<QByteArray, GuideKey> &learnedKeys() const { return m_keys; }

    const GuideChannel *channelOf(const GuideKey &key) const;
    NowNext nowNextOf(const QByteArray &link, const QByteArray &name, qint64 utc) const;

signals:
    void bookChanged();
    void keysChanged();

private:
    GuideBook m_book;
    std::unique_ptr<GuideIndex> m_index;
    QHash<QByteArray, GuideKey> m_keys;
};
