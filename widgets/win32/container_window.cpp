/*
 * Gathers the damage that controls report and paints it when the pacing allows, either on a timer
 * of its own or on the tick of a carrier timer. Such paints go straight to the window's DC, while
 * areas the system uncovers come through WM_PAINT; both meet in paintArea, which draws into the
 * back buffer and copies the result out. Mouse button messages are turned into calls on the
 * control, and colour requests are passed to the edit they concern.
 */
#include "widgets/win32/container_window.h"

#include <windowsx.h>

#include "widgets/win32/edit_window.h"
#include "widgets/win32/timer_ids.h"

namespace widgets::win32 {
namespace {

TShiftState mouseShiftState(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  // The message's key flags have no bit for Alt, so its state is asked for separately; a negative
  // result means the key is down.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace

template <class Peer>
void ContainerWindow<Peer>::boundsChanged() {
  const Rect& b = control_.boundsRect();
  SetWindowPos(handle(), nullptr, b.left, b.top, b.width(), b.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Peer>
void ContainerWindow<Peer>::invalidate(const Rect& area) {
  // The union is one bounding rectangle: damage at {0, 0, 10, 10} and {90, 90, 100, 100} repaints
  // all of {0, 0, 100, 100}.
  damage_ = damage_.unite(area);
  if (pacing_.damageGathered()) startDamageTimer();
}

template <class Peer>
void ContainerWindow<Peer>::carrierStopped() {
  // Damage still waiting has lost the tick that would have painted it, so the pacing may ask for
  // the window's own timer instead.
  if (pacing_.carrierStopped(!damage_.empty())) startDamageTimer();
}

template <class Peer>
void ContainerWindow<Peer>::carrierTicked() {
  // Without damage the pacing isn't told of the tick at all, since the second condition is not
  // evaluated.
  if (!damage_.empty() && pacing_.carrierTicked(GetTickCount())) releaseDamage();
}

template <class Peer>
void ContainerWindow<Peer>::startDamageTimer() {
  // With no callback given, the ticks arrive as WM_TIMER in handleMessage, and they repeat until
  // KillTimer.
  if (!SetTimer(handle(), damageTimerId, DamagePacing::intervalMs, nullptr)) {
    pacing_.damageTimerRefused();
    releaseDamage();  // no timer to wait with: paint now
  }
}

template <class Peer>
void ContainerWindow<Peer>::damageTimerFired() {
  if (pacing_.damageTimerFired(!damage_.empty()) == DamagePacing::DamageTimer::stop) {
    KillTimer(handle(), damageTimerId);
    return;
  }
  releaseDamage();
}

// The controls' own damage is painted at once, without a round through
// WM_PAINT: the system's update region, caret hiding and validation cost
// more under Wine than the painting itself. What the system uncovers still
// comes through WM_PAINT.
template <class Peer>
void ContainerWindow<Peer>::releaseDamage() {
  if (!damage_.empty() && IsWindowVisible(handle())) {
    // The window's class gives it a DC of its own (CS_OWNDC), the same
    // from one GetDC to the next, which ReleaseDC leaves alone: it is asked
    // for once, not at every paint.
    if (!ownDc_) ownDc_ = GetDC(handle());
    paintArea(ownDc_, damage_);
  }
  // Cleared even when the window is hidden and nothing was painted: once it is shown, the system
  // asks for the area through WM_PAINT.
  damage_ = {};
}

template <class Peer>
void ContainerWindow<Peer>::paint() {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it the system would go on sending
  // WM_PAINT.
  HDC dc = BeginPaint(handle(), &ps);
  paintArea(dc, {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
  EndPaint(handle(), &ps);
}

template <class Peer>
void ContainerWindow<Peer>::paintArea(HDC dc, const Rect& area) {
  RECT client;
  GetClientRect(handle(), &client);
  // The buffer is kept while it is large enough both ways, so shrinking the window doesn't
  // allocate a new one.
  if (!backBuffer_ || backBuffer_->width() < client.right ||
      backBuffer_->height() < client.bottom) {
    backBuffer_ = DibCanvas::create(client.right, client.bottom, fonts_);
  }
  const Rect dirty =
      area.intersect({0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)});
  if (dirty.empty()) return;
  control_.paintGraphics(*backBuffer_, dirty);
  // Only the dirty part was drawn just now; the rest of the buffer may be out of date and must not
  // be copied.
  backBuffer_->present(dc, dirty);
}

template <class Peer>
void ContainerWindow<Peer>::mouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: while the mouse is captured it can be left of or above the window,
  // and a low word of 0xFFFB means -5.
  const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const TShiftState shift = mouseShiftState(GET_KEYSTATE_WPARAM(wParam));
  switch (message) {
    case WM_LBUTTONDOWN: control_.mouseButtonDown(TMouseButton::mbLeft, shift, at); break;
    case WM_RBUTTONDOWN: control_.mouseButtonDown(TMouseButton::mbRight, shift, at); break;
    case WM_MBUTTONDOWN: control_.mouseButtonDown(TMouseButton::mbMiddle, shift, at); break;
    case WM_LBUTTONUP: control_.mouseButtonUp(TMouseButton::mbLeft, shift, at); break;
    case WM_RBUTTONUP: control_.mouseButtonUp(TMouseButton::mbRight, shift, at); break;
    case WM_MBUTTONUP: control_.mouseButtonUp(TMouseButton::mbMiddle, shift, at); break;
    default: break;
  }
}

template <class Peer>
LRESULT ContainerWindow<Peer>::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;  // everything is painted through the back buffer
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: mouseButton(message, wParam, lParam); return 0;
    case WM_TIMER:
      // Timers with other ids go on to the default handling.
      if (wParam != damageTimerId) break;
      damageTimerFired();
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. It is null after ReleaseCapture, so the control
      // is told after its own release too.
      if (reinterpret_cast<HWND>(lParam) != handle()) control_.mouseCaptureLost();
      return 0;
    case WM_CTLCOLOREDIT:
    // Read-only and disabled edits ask for their colours with this message instead of
    // WM_CTLCOLOREDIT.
    case WM_CTLCOLORSTATIC:
      if (EditWindow* edit = EditWindow::fromChild(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(edit->prepareColours(reinterpret_cast<HDC>(wParam)));
      }
      break;
    default: break;
  }
  return defaultHandling(message, wParam, lParam);
}

// The member bodies are visible only here, so a further Peer type needs its own line here and in
// the header.
template class ContainerWindow<FormPeer>;
template class ContainerWindow<ContainerPeer>;

}  // namespace widgets::win32
