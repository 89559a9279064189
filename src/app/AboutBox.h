#pragma once

class QMessageBox;

// The "About" box: the version, the licence, the libraries the player is built on and the
// directories "Find stations" searches. It has no parent: it is a window of its own, closed
// by its button or Escape, and the caller deletes it.
QMessageBox *CreateAboutBox();
