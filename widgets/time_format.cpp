/*
 * Scans a time format once for its fields, skipping quoted text, and returns it unchanged or with
 * "ss" inserted.
 */
#include "widgets/time_format.h"

namespace widgets {
namespace {

bool isField(wchar_t c) { return c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L't'; }

}  // namespace

std::wstring timeFormatWithSeconds(std::wstring_view format) {
  std::size_t lastFieldEnd = 0;
  std::size_t minutesStart = 0;
  std::size_t minutesEnd = 0;     // 0: no minutes field
  std::size_t beforeMinutes = 0;  // where the field before the minutes ends
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const wchar_t c = format[i];
    if (c == L'\'') quoted = !quoted;
    if (quoted || !isField(c)) continue;
    if (c == L's') return std::wstring(format);
    // True only at the first letter of a run of m: at the second, minutesEnd equals i, so the
    // start stays put.
    if (c == L'm' && minutesEnd != i) {
      minutesStart = i;
      beforeMinutes = lastFieldEnd;
    }
    if (c == L'm') minutesEnd = i + 1;
    lastFieldEnd = i + 1;
  }
  std::wstring_view separator = L":";
  const std::size_t insertAt = minutesEnd ? minutesEnd : format.size();
  if (minutesEnd && beforeMinutes > 0) {
    const std::wstring_view between = format.substr(beforeMinutes, minutesStart - beforeMinutes);
    // "h.mm tt" yields "." and becomes "h.mm.ss tt"; in "H'h'mm" the quotes rule the stretch out,
    // giving "H'h'mm:ss".
    if (!between.empty() && between.find(L'\'') == std::wstring_view::npos) separator = between;
  }
  std::wstring result(format.substr(0, insertAt));
  result.append(separator).append(L"ss").append(format.substr(insertAt));
  return result;
}

}  // namespace widgets
