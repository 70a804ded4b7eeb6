#include "widgets/win32/form_window.h"

#include <algorithm>

#include "widgets/application.h"
#include "widgets/win32/text_codec.h"
#include "widgets/win32/timer_ids.h"

namespace widgets::win32 {

FormWindow::FormWindow(TForm& form, FontCache& fonts) : ContainerWindow(form, fonts), form_(form) {
  // Without frame and title bar; the taskbar entry shows the application's
  // title, so that is the window's system text.
  const std::wstring title = widenUtf8(form.application().title);
  const std::wstring className = widenUtf8(form.className());
  // Registering a class again (a second form of the class) changes nothing.
  registerClass(className.c_str(), LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
  create({.className = className.c_str(),
          .exStyle = WS_EX_APPWINDOW,
          .style = WS_POPUP | WS_CLIPCHILDREN,
          .bounds = form.boundsRect(),
          .text = title.c_str()});
  hints_ = std::make_unique<HintWindow>(handle());
  outside_ = std::make_unique<OutsideCover>(handle(), form.colour());
  setIcons();
}

void FormWindow::setIcons() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto icon = [instance](int size) {
    return reinterpret_cast<LPARAM>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
  };
  SendMessageW(handle(), WM_SETICON, ICON_BIG, icon(32));
  SendMessageW(handle(), WM_SETICON, ICON_SMALL, icon(16));
}

void FormWindow::show() {
  ShowWindow(handle(), SW_SHOWNORMAL);
  SetForegroundWindow(handle());
  UpdateWindow(handle());
}

FormWindow& FormWindow::of(const TForm& form) {
  HWND window = windowOf(form);
  if (!window) throw std::logic_error("the form " + form.name() + " has no window yet");
  return static_cast<FormWindow&>(*fromHandle(window));
}

void FormWindow::updateHint(TControl& control) {
  HWND controlWindow =
      control.isWindowed() ? windowOf(static_cast<const TWinControl&>(control)) : nullptr;
  hints_->update(control, controlWindow);
}

UINT_PTR FormWindow::addTimer(TTimer& timer, unsigned intervalMs) {
  const UINT_PTR id = nextTimerId_++;
  const bool carrier = DamagePacing::carries(intervalMs);
  timers_[id] = {&timer, carrier};
  if (carrier) carrierStarted();
  return id;
}

void FormWindow::removeTimer(UINT_PTR id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  const bool carrier = found->second.carriesPaints;
  timers_.erase(found);
  if (carrier) carrierStopped();
}

// See widgets/fixed_place.h. A minimised window lies wherever the system
// keeps such windows; restored, it is back at its bounds.
void FormWindow::keepToBounds(WINDOWPOS& change) {
  if (IsIconic(handle())) return;
  const Rect asked = Rect::fromBounds(change.x, change.y, change.cx, change.cy);
  POINT pointer{};
  const bool underPointer = GetCursorPos(&pointer) && asked.contains({pointer.x, pointer.y});
  const FixedPlace::Answer answer = place_.answer(form_.boundsRect(),
                                                  {.rect = asked,
                                                   .moves = !(change.flags & SWP_NOMOVE),
                                                   .resizes = !(change.flags & SWP_NOSIZE),
                                                   .underPointer = underPointer},
                                                  GetTickCount());
  change.x = answer.rect.left;
  change.y = answer.rect.top;
  change.cx = answer.rect.width();
  change.cy = answer.rect.height();
  if (answer.resizes) change.flags &= ~SWP_NOSIZE;
  scheduleQuietRestatement();
}

// One timer waits for the next quiet restatement that is due; one due at
// once is posted instead, as a timer waits at least USER_TIMER_MINIMUM
// (10 ms), all the while showing the window where the manager moved it.
void FormWindow::scheduleQuietRestatement() {
  const std::optional<std::uint32_t> due = place_.untilQuietRestatement(GetTickCount());
  if (!due || *due == 0) KillTimer(handle(), quietRestatementTimerId);
  if (!due) return;
  if (*due == 0) {
    if (!restatementPosted_) {
      restatementPosted_ = PostMessageW(handle(), restatementDueMessage, 0, 0) != FALSE;
    }
    if (restatementPosted_) return;
  }
  SetTimer(handle(), quietRestatementTimerId, std::max<UINT>(*due, USER_TIMER_MINIMUM), nullptr);
}

void FormWindow::quietRestatementDue() {
  if (place_.takeQuietRestatement(GetTickCount(), dragKeysHeld())) restatePlace();
  scheduleQuietRestatement();
}

// The keys and buttons window managers drag windows with. Under Wine a key
// held when a manager grabs the keyboard for its drag stays held here
// until the grab ends.
bool FormWindow::dragKeysHeld() {
  for (const int key : {VK_MENU, VK_LWIN, VK_RWIN, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
    if (GetAsyncKeyState(key) < 0) return true;
  }
  return false;
}

// A window that follows a window manager may be larger than the form.
void FormWindow::coverOutside() {
  if (!outside_) return;  // WM_SIZE during the creation
  RECT client;
  GetClientRect(handle(), &client);
  const Rect& bounds = form_.boundsRect();
  outside_->cover({client.left, client.top, client.right, client.bottom},
                  {bounds.width(), bounds.height()});
}

// Puts the window at the form's bounds and has the windowing system told
// so even where the window already stands there (under Wine, the X window
// is configured anew).
void FormWindow::restatePlace() {
  const Rect& b = form_.boundsRect();
  SetWindowPos(handle(), nullptr, b.left, b.top, b.width(), b.height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT FormWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HintWindow::isRelayed(message)) hints_->relay(handle(), message, wParam, lParam);
  switch (message) {
    case WM_ACTIVATE: {
      const LRESULT result = defaultHandling(message, wParam, lParam);
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) form_.activated();
      return result;
    }
    case WM_SETFOCUS:
      // The window itself never keeps the focus: it goes back to its control.
      if (TWinControl* active = form_.activeControl()) active->setFocus();
      return 0;
    case WM_TIMER:
      if (auto found = timers_.find(wParam); found != timers_.end()) {
        const bool carrier = found->second.carriesPaints;
        found->second.timer->tick();  // which may stop it
        if (carrier) carrierTicked();
        return 0;
      }
      if (wParam == quietRestatementTimerId) {
        quietRestatementDue();
        return 0;
      }
      break;
    case restatementDueMessage:
      restatementPosted_ = false;
      quietRestatementDue();
      return 0;
    case WM_WINDOWPOSCHANGING: keepToBounds(*reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_SIZE: coverOutside(); break;
    case WM_SETTINGCHANGE:
      if (Application) Application->settingsChanged();
      break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return ContainerWindow::handleMessage(message, wParam, lParam);
}

}  // namespace widgets::win32
