#pragma once

#include <QString>

class TForm1;

// The keys that drive the player from either of its windows. Each does what a control of the
// player window does, and that control's tooltip names it. In the search box, keys that type
// text type it.
void InstallPlayerKeys(TForm1 &player);

// The keys and what they do, a line each, for --help.
QString PlayerKeysHelp();
