/*
 * Runs timeFormatWithSeconds over lists of time formats: those that show seconds must come back
 * unchanged, the others gain them.
 */
#include "widgets/time_format.h"

#include <gtest/gtest.h>

namespace widgets {
namespace {

TEST(TimeFormatWithSeconds, KeepsAFormatThatShowsTheSeconds) {
  for (const wchar_t* format : {L"HH:mm:ss", L"h:mm:ss tt", L"tt h:mm:ss", L"H.mm.s", L"ss"})
    EXPECT_EQ(timeFormatWithSeconds(format), format);
}

// The separator before the minutes is used again, so HH.mm gains .ss; a colon serves where there
// is none. Without minutes the seconds follow the hour.
TEST(TimeFormatWithSeconds, AddsTheSecondsAfterTheMinutes) {
  const struct {
    const wchar_t* format;
    const wchar_t* withSeconds;
  } cases[] = {
      {L"H:mm", L"H:mm:ss"},
      {L"HH.mm", L"HH.mm.ss"},
      {L"h:mm tt", L"h:mm:ss tt"},
      {L"tt h:mm", L"tt h:mm:ss"},
      {L"H' h 'mm", L"H' h 'mm:ss"},  // a quoted separator is not copied
      {L"'s'H:mm", L"'s'H:mm:ss"},    // a quoted s is no seconds field
      {L"H:mm' min'", L"H:mm:ss' min'"},
      {L"mm", L"mm:ss"},
      {L"H", L"H:ss"},
      {L"", L":ss"},
  };
  for (const auto& c : cases) EXPECT_EQ(timeFormatWithSeconds(c.format), c.withSeconds);
}

}  // namespace
}  // namespace widgets
