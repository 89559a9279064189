#pragma once

class GuideGrid;

// The guide's table for screen readers: a table whose cells are its programmes, row by row,
// each read as "Channel, programme, times" (a channel with no programme shown is one cell).
// The cell selected is the table's focus, and moving the selection says so.
void InstallGuideGridAccessibility();
void AnnounceGuideSelection(GuideGrid &grid);
