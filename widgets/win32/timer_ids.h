#pragma once
// The ids of the timers of a form's window, in one place so that no two
// meet: the window's own timers, then the form's (TTimer), numbered from
// formTimersFrom on for as long as the program runs; and the one message
// of its own that the window posts itself.

#include <windows.h>

namespace widgets::win32 {

inline constexpr UINT_PTR damageTimerId = 1;            // the paint of collected damage
inline constexpr UINT_PTR quietRestatementTimerId = 2;  // the place stated again
inline constexpr UINT_PTR formTimersFrom = 16;

// Posted where a restatement of the window's place is due at once.
inline constexpr UINT restatementDueMessage = WM_APP;

}  // namespace widgets::win32
