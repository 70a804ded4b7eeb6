#pragma once
// Locale, clock, counter, program path and process exit on Windows, and the
// program's pictures from its resources.

#include "widgets/platform.h"

namespace widgets::win32 {

class Win32SystemServices : public SystemServices {
 public:
  Win32SystemServices();
  std::string timeOfDayText() override;
  char decimalSeparator() override;
  void settingsChanged() override;
  std::uint32_t fastCounter() override;
  std::wstring programPath() override;
  [[noreturn]] void exitProcess(int exitCode) override;

 private:
  std::wstring timePicture_;           // the user's, with the seconds it may lack
  std::uint64_t formattedSecond_ = 0;  // of the local clock, in seconds since 1601
  std::string timeOfDay_;
};

// Pictures stored as BITMAP resources of the program file, by control name.
class ResourcePictures : public PictureSource {
 public:
  Bitmap loadPicture(std::string_view name) override;
};

}  // namespace widgets::win32
