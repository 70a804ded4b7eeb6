#pragma once
// Reports and the exact bytes each one adds to the results file. Shared by
// the tests on the stand-in file layer and those on the real one.

#include <string>
#include <vector>

#include "results/results_file.h"

namespace ninefold::sample_reports {

inline const std::string kRule = std::string(58, '*') + "\r\n";

struct ReportCase {
  const char* name;
  RunReport report;
  std::string bytes;
};

// More list bytes than the file layer buffers at a time.
inline ReportCase manyHits() {
  ReportCase c{"many hits", {"100", "01:02:03", "7777777", "400", {}}, {}};
  c.bytes = kRule + "100\r\n01:02:03\r\n7777777\r\n400\r\n";
  for (int i = 0; i < 400; ++i) {
    std::string line = "1+2+3+4+5+6+7+8+9 __ " + std::to_string(1000 + i);
    c.report.listLines.push_back(line);
    c.bytes += line + "\r\n";
  }
  c.bytes += kRule;
  return c;
}

inline std::vector<ReportCase> reportCases() {
  return {
      {"before any search",
       {"100", "00:00:00", "0", "0", {}},
       kRule + "100\r\n00:00:00\r\n0\r\n0\r\n" + kRule},
      {"two hits",
       {"100",
        "00:07:15",
        "250299",
        "2",
        {"9*4*2+5-1+7+8+3+6 __ 00:01:42", "6*3*1*5+2*8-4+7-9 __ 00:05:09"}},
       kRule + "100\r\n00:07:15\r\n250299\r\n2\r\n" +
           "9*4*2+5-1+7+8+3+6 __ 00:01:42\r\n6*3*1*5+2*8-4+7-9 __ 00:05:09\r\n" + kRule},
      {"empty list lines left out, spaces kept",
       {"100", "00:00:09", "1422", "1", {"", "1+2+3 __ 00:00:04", "", "   ", ""}},
       kRule + "100\r\n00:00:09\r\n1422\r\n1\r\n1+2+3 __ 00:00:04\r\n   \r\n" + kRule},
      {"target outside ASCII, one byte a character",
       {"\xC0\xE1", "00:00:02", "36", "0", {"\xE0\xE1\xE2 typed"}},
       kRule + "\xC0\xE1\r\n00:00:02\r\n36\r\n0\r\n\xE0\xE1\xE2 typed\r\n" + kRule},
      {"empty captions give empty lines",
       {"", "", "0", "", {}},
       kRule + "\r\n\r\n0\r\n\r\n" + kRule},
      manyHits(),
  };
}

}  // namespace ninefold::sample_reports
