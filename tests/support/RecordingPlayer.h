#pragma once

#include "PlayerWindowAccess.h"

#include <QByteArrayList>

// Stands in for the player window in the tests and benchmarks of the playlist window: keeps
// the current station and the status line, and counts selections, plays and what it was asked
// to open.
class RecordingPlayer : public PlayerWindowAccess
{
public:
    void setCurrentStation(const Station &station) override
    {
        name = station.name;
        link = station.link;
        current = station;
        ++selections;
    }
    void setStatusText(const QString &text) override { status = text; }
    void butPlayClick() override { ++plays; }
    void prepareToPlay() override { ++preparations; }
    void prepareToPlayLink(const QByteArray &pointedLink) override
    {
        pointedAt.append(pointedLink);
        PlayerWindowAccess::prepareToPlayLink(pointedLink);
    }
    void openFromOutside(const QByteArray &link, const QByteArray &) override { opened.append(link); }
    void openFindStations() override { ++findStationsOpenings; }

    QByteArray name;
    QByteArray link;
    Station current;  // with the facts it came with
    QString status;
    int selections = 0;
    int plays = 0;
    int preparations = 0;
    QByteArrayList pointedAt;  // the links of the entries that the pointer or a press was on
    QByteArrayList opened;
    int findStationsOpenings = 0;
};
