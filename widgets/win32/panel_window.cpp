/*
 * Creates a panel's child window at the panel's bounds, with WS_CLIPCHILDREN keeping its painting
 * off the windows inside it.
 */
#include "widgets/win32/panel_window.h"

namespace widgets::win32 {

PanelWindow::PanelWindow(TPanel& panel, HWND parent, FontCache& fonts)
    : ContainerWindow(panel, fonts) {
  create({.className = className,
          .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
          .bounds = panel.boundsRect(),
          .parent = parent});
}

}  // namespace widgets::win32
