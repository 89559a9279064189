#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// What a renderer's event message (GENA NOTIFY) tells of its player 0: the property set's
// LastChange holds a document of its own, sent as escaped text, with the variables that
// changed. Only those the player follows are read.
struct RendererChange {
    std::optional<QString> transportState;   // "PLAYING", "STOPPED", "TRANSITIONING", ...
    std::optional<QString> transportStatus;  // "OK", "ERROR_OCCURRED"
    std::optional<int> volume;               // Master, 0..100
    std::optional<bool> muted;               // Master

    bool isEmpty() const { return !transportState && !transportStatus && !volume && !muted; }
};

// Nothing when the message is no property set, or its LastChange is no readable event.
std::optional<RendererChange> ReadRendererEvent(QByteArrayView propertySet);
