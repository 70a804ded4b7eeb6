// window-class-probe: asks Windows for the top-level window of a class, as
// another program on the same desktop would, and writes its class name and
// title, one per line. Exit code 0 when there is one, 1 when not, 2 on a
// bad command line. The end-to-end tests run it beside Ninefold to see the
// window class that X cannot show.
//
//   window-class-probe CLASS

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-class-probe CLASS\n");
    return 2;
  }
  const HWND window = FindWindowW(argv[1], nullptr);
  if (!window) return 1;
  wchar_t className[256] = {};
  wchar_t title[256] = {};
  GetClassNameW(window, className, 256);
  GetWindowTextW(window, title, 256);
  std::printf("%ls\n%ls\n", className, title);
  return 0;
}
