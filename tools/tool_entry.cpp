// The tools' entry point natively: the arguments are the bytes as given.

#include "tools/tool_entry.h"

int main(int argc, char** argv) { return runTool(ninefold::argumentsOf(argc, argv)); }
