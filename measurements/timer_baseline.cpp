// timer-baseline: the bare rate of a 1 ms SetTimer, the reference that
// Ninefold's search tick is measured against.
//
//   timer-baseline SECONDS [HOLD_MS]
//
// A hidden window asks for a 1 ms timer and counts its WM_TIMER messages
// for SECONDS seconds of wall time, from the first tick on; it then prints
// what it counted and, after HOLD_MS milliseconds of idling (default 0, so
// that a script can take the process's CPU time before it ends), exits
// with code 0. Output, one "key value" per line:
//   counting            the first tick has come; the count starts now
//   ticks N             WM_TIMER messages counted after the first one
//   seconds S           wall time they took (high-resolution counter)
//   ticks_per_second R  N / S
//   cpu_ms C            the process's user + kernel time over those S
//                       seconds, as the system reports it
// Exit code 2 on a bad command line, 1 when the window or timer fails.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT_PTR timerId = 1;
constexpr UINT requestedIntervalMs = 1;

LARGE_INTEGER frequency;
LARGE_INTEGER firstTick;
long long ticks = -1;  // the first tick starts the count and is not counted
double countSeconds = 0;
double measuredSeconds = 0;
ULONGLONG cpuAtFirstTick = 0;  // 100 ns units

ULONGLONG processCpu() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto join = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return join(kernel) + join(user);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == timerId) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (ticks < 0) {
      firstTick = now;
      cpuAtFirstTick = processCpu();
      ticks = 0;
      std::printf("counting\n");
      std::fflush(stdout);
      return 0;
    }
    ++ticks;
    const double elapsed = static_cast<double>(now.QuadPart - firstTick.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    if (elapsed >= countSeconds) {
      measuredSeconds = elapsed;
      KillTimer(hwnd, timerId);
      PostQuitMessage(0);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (countSeconds = std::atof(argv[1])) <= 0) {
    std::fprintf(stderr, "usage: timer-baseline SECONDS [HOLD_MS]\n");
    return 2;
  }
  const long holdMs = argc == 3 ? std::atol(argv[2]) : 0;
  QueryPerformanceFrequency(&frequency);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"NinefoldTimerBaseline";
  if (!RegisterClassW(&windowClass)) return 1;
  // Never shown: a plain top-level window that only owns the timer, as the
  // program's window owns its search timer.
  HWND hwnd = CreateWindowExW(0, windowClass.lpszClassName, L"timer-baseline", WS_OVERLAPPED, 0, 0,
                              1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!hwnd) return 1;
  if (!SetTimer(hwnd, timerId, requestedIntervalMs, nullptr)) return 1;

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  const double cpuMs = static_cast<double>(processCpu() - cpuAtFirstTick) / 10000.0;
  std::printf("ticks %lld\nseconds %.3f\nticks_per_second %.2f\ncpu_ms %.1f\n", ticks,
              measuredSeconds, static_cast<double>(ticks) / measuredSeconds, cpuMs);
  std::fflush(stdout);
  if (holdMs > 0) Sleep(static_cast<DWORD>(holdMs));
  DestroyWindow(hwnd);
  return 0;
}
