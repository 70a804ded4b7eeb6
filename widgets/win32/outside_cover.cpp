/*
 * Fills the part of a form's window that lies right of and below the form with one colour. cover
 * shapes this child window to that area and raises it above its siblings; the region keeps it off
 * the form itself, and paint then fills whatever is invalid.
 */
#include "widgets/win32/outside_cover.h"

namespace widgets::win32 {

OutsideCover::OutsideCover(HWND formWindow, TColor colour) : colour_(colour) {
  create({.className = className,
          .style = WS_CHILD | WS_CLIPSIBLINGS,
          .bounds = Rect{},
          .parent = formWindow});
}

void OutsideCover::cover(const Rect& client, Point formSize) {
  // The strips do not overlap, the corner belongs to the right one: for a 1000 x 800 client area
  // and a 600 x 400 form, right spans x 600 to 1000 at full height and below spans x 0 to 600, y
  // 400 to 800.
  const Rect right{formSize.x, client.top, client.right, client.bottom};
  const Rect below{client.left, formSize.y, formSize.x, client.bottom};
  if (right.empty() && below.empty()) {
    ShowWindow(handle(), SW_HIDE);
    return;
  }
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  for (const Rect& part : {right, below}) {
    if (part.empty()) continue;
    // Region coordinates count from this window's own corner, so they match the client coordinates
    // used here as long as client starts at 0, 0.
    HRGN piece = CreateRectRgn(part.left, part.top, part.right, part.bottom);
    CombineRgn(shape, shape, piece, RGN_OR);
    DeleteObject(piece);
  }
  // The system owns the region from here on.
  SetWindowRgn(handle(), shape, FALSE);
  SetWindowPos(handle(), HWND_TOP, client.left, client.top, client.width(), client.height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // SetWindowRgn was told not to redraw, so the new shape is painted only because of this call.
  InvalidateRect(handle(), nullptr, FALSE);
}

void OutsideCover::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle(), &ps);
  FillRect(dc, &ps.rcPaint, brush_.of(resolveColour(colour_)));
  EndPaint(handle(), &ps);
}

LRESULT OutsideCover::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills it all
    default: return Window::handleMessage(message, wParam, lParam);
  }
}

}  // namespace widgets::win32
