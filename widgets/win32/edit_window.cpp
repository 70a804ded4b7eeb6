#include "widgets/win32/edit_window.h"

#include "widgets/form.h"
#include "widgets/win32/form_window.h"
#include "widgets/win32/hint_window.h"
#include "widgets/win32/text_codec.h"

namespace widgets::win32 {
namespace {

// Marks our edit windows, so a WM_CTLCOLOR* can tell them from others.
constexpr wchar_t ownerProperty[] = L"Ninefold.EditWindow";

DWORD styleFor(const TCustomEdit& edit) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (edit.multiLine()) {
    // No ES_AUTOHSCROLL: long lines wrap at word boundaries.
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  return style;
}

// The control holds what the results file will get: text of the ANSI code
// page. So a character that code page cannot hold is turned into what the
// file would get for it as it comes in, typed or pasted, the way the
// system's single-byte edit controls take it; what the user sees is what
// is saved.
WPARAM fittedCharacter(WPARAM character) {
  if (character < 0x80) return character;
  const wchar_t typed = static_cast<wchar_t>(character);
  const std::wstring fitted = fittedToAnsi(std::wstring_view(&typed, 1));
  return fitted.size() == 1 ? fitted[0] : L'?';
}

TShiftState keyboardShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace

EditWindow::EditWindow(TCustomEdit& edit, HWND parent, FontCache& fonts) : edit_(edit) {
  createSubclassed({.className = L"EDIT",
                    .exStyle = static_cast<DWORD>(edit.sunkenFrame ? WS_EX_CLIENTEDGE : 0),
                    .style = styleFor(edit),
                    .bounds = edit.boundsRect(),
                    .parent = parent});
  HWND hwnd = handle();
  SetPropW(hwnd, ownerProperty, reinterpret_cast<HANDLE>(this));
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.font(edit.font())), FALSE);
  // No length limit: a long run must never lose a line of the list.
  SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
}

EditWindow* EditWindow::fromChild(HWND hwnd) {
  return static_cast<EditWindow*>(GetPropW(hwnd, ownerProperty));
}

HBRUSH EditWindow::prepareColours(HDC dc) {
  const COLORREF background = resolveColour(edit_.colour());
  SetTextColor(dc, resolveColour(edit_.font().colour));
  SetBkColor(dc, background);
  return background_.of(background);
}

std::string EditWindow::text() const {
  const int length = GetWindowTextLengthW(handle());
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(handle(), wide.data(), length + 1);
  wide.resize(static_cast<std::size_t>(copied));
  return narrowAnsi(wide);
}

void EditWindow::setText(std::string_view text) {
  SetWindowTextW(handle(), widenAnsi(text).c_str());
}

void EditWindow::selectAll() { SendMessageW(handle(), EM_SETSEL, 0, -1); }

// The last line on screen is empty exactly when the text is empty or ends
// with a line end; wrapping never leaves an empty last line.
bool EditWindow::endsWithLineEnd() const {
  const LRESULT lines = SendMessageW(handle(), EM_GETLINECOUNT, 0, 0);
  const LRESULT lastLineStart = SendMessageW(handle(), EM_LINEINDEX, lines - 1, 0);
  return SendMessageW(handle(), EM_LINELENGTH, lastLineStart, 0) == 0;
}

// While the user works in the list, their caret and selection stay where
// they are; otherwise the caret follows the new line, so the newest hit is
// in view.
void EditWindow::appendText(std::string_view text) {
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
               reinterpret_cast<LPARAM>(&selectionEnd));
  const int end = GetWindowTextLengthW(handle());
  SendMessageW(handle(), EM_SETSEL, end, end);
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(widenAnsi(text).c_str()));
  if (GetFocus() == handle()) {
    SendMessageW(handle(), EM_SETSEL, selectionStart, selectionEnd);
  } else {
    SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
  }
}

void EditWindow::coloursChanged() { InvalidateRect(handle(), nullptr, TRUE); }

void EditWindow::boundsChanged() {
  const Rect& b = edit_.boundsRect();
  SetWindowPos(handle(), nullptr, b.left, b.top, b.width(), b.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void EditWindow::setFocus() { SetFocus(handle()); }

void EditWindow::relayToHints(UINT message, WPARAM wParam, LPARAM lParam) {
  if (TForm* form = edit_.form())
    FormWindow::of(*form).relayToHints(handle(), message, wParam, lParam);
}

// The system pastes as it always does (a single-line editor takes the first
// line only); then the pasted stretch, from the old selection's start to
// the caret, is fitted. That replacement cannot be undone: an undo would
// bring the characters back that the file cannot hold.
LRESULT EditWindow::paste(WPARAM wParam, LPARAM lParam) {
  DWORD start = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  const LRESULT result = defaultHandling(WM_PASTE, wParam, lParam);
  DWORD end = 0;
  SendMessageW(handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  if (end <= start) return result;
  const int length = GetWindowTextLengthW(handle());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(handle(), text.data(), length + 1)));
  if (end > text.size()) return result;
  const std::wstring_view pasted = std::wstring_view(text).substr(start, end - start);
  const std::wstring fitted = fittedToAnsi(pasted);
  if (fitted == pasted) return result;
  SendMessageW(handle(), EM_SETSEL, start, end);
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(fitted.c_str()));
  return result;
}

bool EditWindow::swallowsCharacter(WPARAM character) const {
  if (character == '\t') return true;  // Tab moves the focus instead
  if (character == 0x1B) return true;
  return character == '\r' && !edit_.multiLine();
}

LRESULT EditWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HintWindow::isRelayed(message)) relayToHints(message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (edit_.keyDown(static_cast<unsigned short>(wParam), keyboardShiftState())) return 0;
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      if (swallowsCharacter(wParam)) return 0;
      wParam = fittedCharacter(wParam);
      break;
    case WM_PASTE: return paste(wParam, lParam);
    case WM_SYSCHAR:
      if (wParam == '\r') return 0;  // Alt+Enter: no beep
      break;
    case WM_SETFOCUS:
      if (TForm* form = edit_.form()) form->focusChanged(&edit_);
      break;
    case WM_NCDESTROY: RemovePropW(handle(), ownerProperty); break;
    default: break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace widgets::win32
