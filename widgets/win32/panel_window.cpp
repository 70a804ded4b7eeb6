#include "widgets/win32/panel_window.h"

namespace widgets::win32 {

PanelWindow::PanelWindow(TPanel& panel, HWND parent, FontCache& fonts)
    : ContainerWindow(panel, fonts) {
  create(className, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
         panel.boundsRect(), parent, L"");
}

}  // namespace widgets::win32
