// The user's locale settings as the system services read them, changed the
// way the system does it for a running program: in the process, then the
// announcement.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "widgets/win32/system_services.h"
#include "widgets/win32/text_codec.h"

namespace widgets::win32 {
namespace {

// One of the user's settings, changed for a test and put back after it.
class UserSetting {
 public:
  UserSetting(LCTYPE type, const wchar_t* value) : type_(type) {
    wchar_t old[80] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old, 80);
    old_ = old;
    set(value);
  }
  ~UserSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, old_.c_str()); }
  void set(const wchar_t* value) { EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, value)); }

 private:
  LCTYPE type_;
  std::wstring old_;
};

// The time of day in the user's own format, as the system gives it.
std::string usersTimeText() {
  wchar_t text[128];
  const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
  return narrowUtf8(std::wstring_view(text, length > 0 ? length - 1 : 0));
}

void waitForTheNextSecond() {
  SYSTEMTIME start;
  GetLocalTime(&start);
  SYSTEMTIME now = start;
  while (now.wSecond == start.wSecond) {
    Sleep(5);
    GetLocalTime(&now);
  }
}

// Once a second the clock must see a new text, whatever the user's format.
void expectATextEverySecond(Win32SystemServices& system) {
  for (int second = 0; second < 2; ++second) {
    waitForTheNextSecond();
    const std::string before = system.timeOfDayText();
    waitForTheNextSecond();
    EXPECT_NE(system.timeOfDayText(), before) << "the same text a second later";
  }
}

TEST(TimeOfDay, ChangesEverySecondUnderAnyTimeFormat) {
  for (const wchar_t* format : {L"H:mm", L"hh.mm tt", L"HH:mm:ss", L"H' h 'mm"}) {
    SCOPED_TRACE(narrowUtf8(format));
    UserSetting setting(LOCALE_STIMEFORMAT, format);
    Win32SystemServices system;
    expectATextEverySecond(system);
  }
}

TEST(TimeOfDay, KeepsAFormatWithSecondsAsTheUserHasIt) {
  UserSetting setting(LOCALE_STIMEFORMAT, L"ss' s 'mm' min 'H");
  Win32SystemServices system;
  waitForTheNextSecond();
  EXPECT_EQ(system.timeOfDayText(), usersTimeText());
}

TEST(TimeOfDay, FollowsAChangeOfTheFormatOnceAnnounced) {
  UserSetting setting(LOCALE_STIMEFORMAT, L"HH:mm:ss");
  Win32SystemServices system;
  setting.set(L"H:mm");
  system.settingsChanged();
  expectATextEverySecond(system);
}

TEST(DecimalSeparator, IsOneByteOfTheCodePageOrNone) {
  const struct {
    const wchar_t* setting;
    std::optional<char> separator;
  } cases[] = {
      {L",", ','},
      {L"'", '\''},
      {L",,", std::nullopt},      // two characters
      {L"\u066b", std::nullopt},  // the Arabic decimal separator, in neither code page
  };
  Win32SystemServices system;
  for (const auto& c : cases) {
    SCOPED_TRACE(narrowUtf8(c.setting));
    UserSetting setting(LOCALE_SDECIMAL, c.setting);
    system.settingsChanged();
    EXPECT_EQ(system.decimalSeparator(), c.separator);
  }
}

}  // namespace
}  // namespace widgets::win32
