// fixed-popup: a plain window of Ninefold's place and size, without frame
// or title bar, that keeps them (or not) the standard way, to tell what
// a window manager and Wine do to any such window from what Ninefold does.
//
//   fixed-popup takes | keeps-size | keeps-place | puts-back
//
//   takes        takes every place and size it is given
//   keeps-size   keeps its size (WM_WINDOWPOSCHANGING), takes any place
//   keeps-place  keeps its size, and puts itself back 300 ms after it
//                was moved elsewhere (SetWindowPos)
//   puts-back    keeps its size, and puts itself back as soon as it is
//                told it was moved elsewhere: Wine tells the X server
//                nothing of a change made while it hands on the manager's
//                notice, so from a message posted then
//
// It paints itself one colour. Twice a second it prints the rectangle the
// system gives it ("x,y widthxheight"), "put back" when it puts itself
// back, and "click x,y" (on the screen) for each left click it gets.
// Exit code 2 on a bad command line, 1 when the window fails.

#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr RECT home{210, 176, 610, 476};
constexpr UINT_PTR printTimer = 1;
constexpr UINT_PTR putBackTimer = 2;
constexpr UINT printEveryMs = 500;
constexpr UINT putBackAfterMs = 300;
constexpr UINT putBackMessage = WM_APP;

enum class Mode { takes, keepsSize, keepsPlace, putsBack };
Mode mode = Mode::takes;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

void printPlace(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  std::printf("%ld,%ld %dx%d\n", r.left, r.top, width(r), height(r));
  std::fflush(stdout);
}

void putBack(HWND window) {
  SetWindowPos(window, nullptr, home.left, home.top, width(home), height(home),
               SWP_NOZORDER | SWP_NOACTIVATE);
  std::printf("put back\n");
  std::fflush(stdout);
}

void paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  FillRect(dc, &paint.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(window, &paint);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      if (mode != Mode::takes) {
        auto& change = *reinterpret_cast<WINDOWPOS*>(lParam);
        change.cx = width(home);
        change.cy = height(home);
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      const auto& change = *reinterpret_cast<const WINDOWPOS*>(lParam);
      const bool elsewhere = change.x != home.left || change.y != home.top;
      if (!(change.flags & SWP_NOMOVE) && elsewhere) {
        if (mode == Mode::keepsPlace) SetTimer(window, putBackTimer, putBackAfterMs, nullptr);
        if (mode == Mode::putsBack) PostMessageW(window, putBackMessage, 0, 0);
      }
      break;
    }
    case WM_TIMER:
      if (wParam == putBackTimer) {
        KillTimer(window, putBackTimer);
        putBack(window);
      } else {
        printPlace(window);
      }
      return 0;
    case putBackMessage: putBack(window); return 0;
    case WM_LBUTTONDOWN: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &at);
      std::printf("click %ld,%ld\n", at.x, at.y);
      std::fflush(stdout);
      return 0;
    }
    case WM_PAINT: paint(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool readMode(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "takes") == 0) {
    mode = Mode::takes;
  } else if (std::strcmp(argv[1], "keeps-size") == 0) {
    mode = Mode::keepsSize;
  } else if (std::strcmp(argv[1], "keeps-place") == 0) {
    mode = Mode::keepsPlace;
  } else if (std::strcmp(argv[1], "puts-back") == 0) {
    mode = Mode::putsBack;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!readMode(argc, argv)) {
    std::fprintf(stderr, "usage: fixed-popup takes | keeps-size | keeps-place | puts-back\n");
    return 2;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"FixedPopup";
  if (!RegisterClassW(&windowClass)) return 1;
  HWND window =
      CreateWindowExW(WS_EX_APPWINDOW, L"FixedPopup", L"fixed-popup", WS_POPUP, home.left, home.top,
                      width(home), height(home), nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  SetTimer(window, printTimer, printEveryMs, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
