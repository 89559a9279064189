#pragma once

#include "GuideMatch.h"

#include <QObject>
#include <QString>

class GuideClock;
class GuideShelf;

// The title of the programme on the station playing, kept true as time passes: it changes
// when the next programme starts, when the guide arrives or when another station plays.
class OnAirTitle : public QObject
{
    Q_OBJECT

public:
    OnAirTitle(const GuideShelf &shelf, GuideClock &clock, QObject *parent = nullptr);
    ~OnAirTitle() override;

    // The station playing, by its guide key.
    void follow(const GuideKey &key);
    void stopFollowing();
    QString title() const { return m_title; }

signals:
    void titleChanged(const QString &title);

private:
    void lookAgain();

    const GuideShelf &m_shelf;
    GuideClock &m_clock;
    GuideKey m_key;
    bool m_following = false;
    QString m_title;
};
