#pragma once

#include "PlayerWindowAccess.h"

// Takes the place of the player window for the playlist benchmarks: it keeps what it is told,
// as the real window does, but draws nothing.
class RecordingPlayer : public PlayerWindowAccess
{
public:
    void setCurrentStation(const QByteArray &newName, const QByteArray &newLink) override
    {
        name = newName;
        link = newLink;
    }
    void setStatusText(const QString &text) override { status = text; }
    void butPlayClick() override {}

    QByteArray name;
    QByteArray link;
    QString status;
};
