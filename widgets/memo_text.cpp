/*
 * Splits text into lines and builds what is added for a new one.
 */
#include "widgets/memo_text.h"

namespace widgets {

std::vector<std::string> logicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as an empty line: "a\r\n\nb" gives
    // "a", "" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string lineAppendix(bool textEndsWithLineEnd, std::string_view line) {
  std::string appendix;
  // Room for the line and two line ends of two bytes each.
  appendix.reserve(line.size() + 4);
  if (!textEndsWithLineEnd) appendix += "\r\n";
  appendix.append(line);
  appendix += "\r\n";
  return appendix;
}

}  // namespace widgets
