#pragma once

#include <QStringList>

// The servers of the radio directory as its documentation asks clients to find them: every
// address of the round-robin name, each looked up back to its own host name, in random order,
// over https. Blocks while the names are looked up: run it on a worker.
QStringList LookUpRadioServers();

// The base links of the given host names, shuffled.
QStringList ShuffledServerLinks(QStringList hostNames);
