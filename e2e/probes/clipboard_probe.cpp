// clipboard-probe: reads the text on the Windows clipboard, as a program
// that pastes would get it, and writes it to standard output as UTF-8,
// byte for byte, with nothing added. Exit code 0 when the clipboard offers
// text, 1 when it offers none, 3 when it cannot be opened (another program
// holds it open: try again). The end-to-end tests run it beside Ninefold
// to know when Wine's clipboard has taken what the X clipboard holds: Wine
// follows the X selection in a thread of its desktop process, some time
// after it changes.
//
//   clipboard-probe

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int offersText = 0, offersNoText = 1, cannotOpen = 3;

std::string utf8Of(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

// The clipboard's text, once it is open.
int writeText() {
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return offersNoText;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (!text) return offersNoText;
  const std::string utf8 = utf8Of(text);
  GlobalUnlock(data);
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  return offersText;
}

}  // namespace

int main() {
  if (!OpenClipboard(nullptr)) return cannotOpen;
  const int status = writeText();
  CloseClipboard();
  return status;
}
