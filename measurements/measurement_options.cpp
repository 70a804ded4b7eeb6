/*
 * Turns a command line into values in the caller's settings. Each number action parses its text
 * and writes to the variable it holds by reference, or returns a fault and leaves that variable as
 * it was, so the variables must outlive the table. readMeasurementOptions has parseCommandLine
 * apply the table, then reports a fault before it looks at --help.
 */
#include "measurements/measurement_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ninefold::measure {

std::function<UsageFault(const std::string&)> positiveNumber(double& target) {
  return [&target](const std::string& value) -> UsageFault {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // An empty text needs its own test, since strtod then leaves end at the terminator. "60s" is
    // refused because end stops at the s, while "1e3" passes as 1000.
    if (value.empty() || *end != '\0' || !std::isfinite(number) || !(number > 0)) {
      return "'" + value + "' is not a positive number";
    }
    target = number;
    return std::nullopt;
  };
}

std::function<UsageFault(const std::string&)> wholeNumber(int& target, int lowest) {
  return [&target, lowest](const std::string& value) -> UsageFault {
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // The upper bound also refuses the LONG_MAX that strtol gives on overflow, and it lets the
    // cast to int below keep the value.
    if (value.empty() || *end != '\0' || number < lowest || number > 1000000) {
      return "'" + value + "' is not a whole number from " + std::to_string(lowest);
    }
    target = static_cast<int>(number);
    return std::nullopt;
  };
}

std::optional<int> readMeasurementOptions(const std::string& program,
                                          const MeasurementOptions& options, int argc,
                                          const char* const* argv) {
  bool help = false;
  MeasurementOptions rows = options;
  rows.push_back({"--help", "", "this text", [&help](const std::string&) -> UsageFault {
                    help = true;
                    return std::nullopt;
                  }});
  CommandLineRules rules;
  rules.options = rows;
  rules.helpColumn = 22;
  if (const UsageFault fault = parseCommandLine(rules, argc, argv)) {
    std::fprintf(stderr, "error: %s (see --help)\n", fault->c_str());
    return 1;
  }
  if (!help) return std::nullopt;
  std::printf("usage: %s [options]\n\n%s", program.c_str(), optionsHelp(rules).c_str());
  return 0;
}

}  // namespace ninefold::measure
