#pragma once

#include "GuideData.h"
#include "GuideMatch.h"
#include "NowNext.h"

#include <QByteArray>
#include <QObject>

#include <memory>

// The guides of this run: what was kept of them, found by a station's guide key.
class GuideShelf : public QObject
{
    Q_OBJECT

public:
    explicit GuideShelf(QObject *parent = nullptr);
    ~GuideShelf() override;

    const GuideBook &book() const { return m_book; }
    void setBook(GuideBook book);

    const GuideChannel *channelOf(const GuideKey &key) const;
    NowNext nowNextOf(const GuideKey &key, qint64 utc) const;

signals:
    void bookChanged();

private:
    GuideBook m_book;
    std::unique_ptr<GuideIndex> m_index;
};
