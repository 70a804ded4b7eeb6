#include "widgets/win32/system_services.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "widgets/time_format.h"
#include "widgets/win32/text_codec.h"

namespace widgets::win32 {

Win32SystemServices::Win32SystemServices() { settingsChanged(); }

// The clock counts a second whenever this text changes, so it must show the
// seconds: a user's format without them ("H:mm") gets them added. The text
// is asked for at every tick of a search and made once a second: the
// system's clock is cheap to read, the local time is not (under Wine
// GetLocalTime costs some 10 us at a tick, as much as the attempt), and the
// local second changes with the system's, zones being whole minutes apart.
std::string Win32SystemServices::timeOfDayText() {
  FILETIME stamp;
  GetSystemTimeAsFileTime(&stamp);
  const std::uint64_t second =
      ((static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime) / 10000000;
  if (second == formattedSecond_) return timeOfDay_;
  SYSTEMTIME universal;
  SYSTEMTIME local;
  if (!FileTimeToSystemTime(&stamp, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    GetLocalTime(&local);
  }
  wchar_t text[128];
  const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, timeFormat_.c_str(), text, 128);
  timeOfDay_ =
      length > 0 ? narrowUtf8(std::wstring_view(text, static_cast<std::size_t>(length - 1))) : "";
  formattedSecond_ = second;
  return timeOfDay_;
}

// A separator that is not one byte of the ANSI code page cannot travel in
// the program's texts.
std::optional<char> Win32SystemServices::decimalSeparator() {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  if (length < 2) return std::nullopt;
  const std::string bytes =
      narrowAnsi(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
  if (bytes.size() != 1 || bytes[0] == '?') return std::nullopt;
  return bytes[0];
}

void Win32SystemServices::settingsChanged() {
  wchar_t format[80];
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, 80);
  timeFormat_ = timeFormatWithSeconds(
      length > 0 ? std::wstring_view(format, static_cast<std::size_t>(length - 1)) : L"");
  formattedSecond_ = 0;
}

std::uint32_t Win32SystemServices::fastCounter() {
  LARGE_INTEGER counter;
  if (QueryPerformanceCounter(&counter)) return static_cast<std::uint32_t>(counter.QuadPart);
  return GetTickCount();
}

std::wstring Win32SystemServices::programPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw std::runtime_error("The program file's path is unknown");
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut off: try again with more room
  }
}

void Win32SystemServices::exitProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

}  // namespace widgets::win32
