#pragma once

#include <QByteArrayList>

// Exit codes of quillo-catalogue.
enum ToolExit { ToolSuccess = 0, ToolBadInput = 1, ToolBadUsage = 2 };

// Runs the quillo-catalogue command line. The arguments come without the program name and
// as the raw bytes the system passed, so that links reach the codec exactly as typed.
int RunCatalogueTool(const QByteArrayList &arguments);
