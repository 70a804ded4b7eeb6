#pragma once
// Locale, clock, counter, program path and process exit on Windows.

#include "widgets/platform.h"

namespace widgets::win32 {

class Win32SystemServices : public SystemServices {
 public:
  Win32SystemServices();
  std::string timeOfDayText() override;
  std::optional<char> decimalSeparator() override;
  void settingsChanged() override;
  std::uint32_t fastCounter() override;
  std::wstring programPath() override;
  [[noreturn]] void exitProcess(int exitCode) override;

 private:
  std::wstring timeFormat_;            // the user's, with the seconds it may lack
  std::uint64_t formattedSecond_ = 0;  // of the system clock, in seconds since 1601
  std::string timeOfDay_;
};

}  // namespace widgets::win32
