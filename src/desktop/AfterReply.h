#pragma once

#include <QTimer>

#include <utility>

// Runs a control's action once the caller over the bus has its answer. An action may bring
// up a message box with an event loop of its own, or end the program; the caller must not be
// left waiting for either.
template<typename Action>
void RunAfterReply(QObject *context, Action action)
{
    QTimer::singleShot(0, context, std::move(action));
}
