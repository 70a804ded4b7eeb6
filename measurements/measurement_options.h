#pragma once
// The command lines of the measurement programs, read by the tools' table
// of options: each row an option, its value, its help and where it goes.

#include <optional>
#include <string>
#include <vector>

#include "tools/command_line.h"

namespace ninefold::measure {

using MeasurementOptions = std::vector<OptionRow>;

// Row actions that take a number into `target`, refusing anything else.
std::function<UsageFault(const std::string&)> positiveNumber(double& target);
std::function<UsageFault(const std::string&)> wholeNumber(int& target, int lowest);

// Reads the command line (with --help added). Nothing when the program is
// to go on; otherwise its exit code: 0 after the help, 1 after a usage
// error, each said on the way.
std::optional<int> readMeasurementOptions(const std::string& program,
                                          const MeasurementOptions& options, int argc,
                                          const char* const* argv);

}  // namespace ninefold::measure
