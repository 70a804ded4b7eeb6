#include "widgets/win32/container_window.h"

#include <windowsx.h>

#include "widgets/win32/edit_window.h"

namespace widgets::win32 {
namespace {

TShiftState mouseShiftState(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace

void ContainerWindow::moveToBounds(const Rect& b) {
  SetWindowPos(handle(), nullptr, b.left, b.top, b.width(), b.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void ContainerWindow::invalidateArea(const Rect& area) {
  RECT rect{area.left, area.top, area.right, area.bottom};
  InvalidateRect(handle(), &rect, FALSE);
}

void ContainerWindow::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle(), &ps);
  RECT client;
  GetClientRect(handle(), &client);
  if (!backBuffer_ || backBuffer_->width() < client.right ||
      backBuffer_->height() < client.bottom) {
    backBuffer_ = DibCanvas::create(client.right, client.bottom, fonts_);
  }
  const Rect dirty =
      Rect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}.intersect(
          {0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)});
  if (!dirty.empty()) {
    control_.paintGraphics(*backBuffer_, dirty);
    backBuffer_->present(dc, dirty);
  }
  EndPaint(handle(), &ps);
}

void ContainerWindow::mouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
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

LRESULT ContainerWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;  // everything is painted through the back buffer
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: mouseButton(message, wParam, lParam); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != handle()) control_.mouseCaptureLost();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (EditWindow* edit = EditWindow::fromChild(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(edit->prepareColours(reinterpret_cast<HDC>(wParam)));
      }
      break;
    default: break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace widgets::win32
