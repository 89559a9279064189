#pragma once

#include <QString>

// The status line's text for a sentence of the player's own: "  Status: " and the sentence,
// as the player's status lines have always read. The lines the player has always shown whole
// ("  Status: Ready...", " Status: Stopped." with its one blank, "Status: Please select station
// first" with none) stay whole texts where they are said.
QString StatusLine(const QString &sentence);
