/*
 * Converts between byte strings and UTF-16 through a pair of helpers, each calling the system
 * converter once to measure and once to fill; the public functions only choose the code page.
 */
#include "widgets/win32/text_codec.h"

#include <windows.h>

namespace widgets::win32 {
namespace {

std::wstring widen(UINT codePage, std::string_view text) {
  // The system converter treats a length of zero as an error, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Given an explicit size, the converter neither needs nor adds a terminator, and embedded nulls
  // pass through.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // CP_UTF8 requires the last two arguments, the default character and the used flag, to be null.
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring widenAnsi(std::string_view text) { return widen(CP_ACP, text); }
std::string narrowAnsi(std::wstring_view text) { return narrow(CP_ACP, text); }
std::wstring widenUtf8(std::string_view text) { return widen(CP_UTF8, text); }
std::wstring fittedToAnsi(std::wstring_view text) { return widenAnsi(narrowAnsi(text)); }
std::string narrowUtf8(std::wstring_view text) { return narrow(CP_UTF8, text); }

}  // namespace widgets::win32
