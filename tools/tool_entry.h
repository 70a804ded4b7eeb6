#pragma once
// The tools' entry point: main natively (tools/tool_entry.cpp); on Windows
// wmain (tools/tool_entry_win32.cpp), which reads the command line as the
// system holds it, in UTF-16, so that no character is read as a look-alike.
// Each tool defines runTool.

#include <span>

#include "tools/command_line.h"

int runTool(std::span<const ninefold::CommandArgument> arguments);
