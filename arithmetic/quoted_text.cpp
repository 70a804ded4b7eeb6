/*
 * Builds the quoted form in one pass, each byte going through a single escaping function whose
 * switch handles the named escapes before the test for printable ASCII.
 */
#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

void appendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    case '\'': out += "\\'"; return;
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    out += static_cast<char>(byte);
    return;
  }
  constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  // High half first: byte 0xB7 gives b then 7.
  out += hex[byte >> 4];
  out += hex[byte & 0xf];
}

}  // namespace

std::string quotedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) appendEscaped(out, static_cast<unsigned char>(c));
  out += '\'';
  return out;
}

}  // namespace ninefold
