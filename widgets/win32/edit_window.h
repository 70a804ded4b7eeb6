#pragma once
// A system edit control behind a TEdit or TMemo. Keys go to the control's
// key event first; Tab moves the focus in the form's tab order; Enter and
// Escape in a single-line editor make no beep.

#include <windows.h>

#include "widgets/edits.h"
#include "widgets/win32/gdi_resources.h"
#include "widgets/win32/window.h"

namespace widgets::win32 {

class EditWindow : public Window, public EditPeer {
 public:
  EditWindow(TCustomEdit& edit, HWND parent, FontCache& fonts);

  // The edit window behind `hwnd`, when it is one of ours.
  static EditWindow* fromChild(HWND hwnd);
  // Sets up `dc` for painting the control and gives its background brush.
  HBRUSH prepareColours(HDC dc);

  std::string text() const override;
  void setText(std::string_view text) override;
  void selectAll() override;
  bool endsWithLineEnd() const override;
  void appendText(std::string_view text) override;
  void coloursChanged() override;
  void boundsChanged() override;
  void setFocus() override;
  void* systemHandle() const override { return handle(); }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool swallowsCharacter(WPARAM character) const;
  LRESULT paste(WPARAM wParam, LPARAM lParam);
  void relayToHints(UINT message, WPARAM wParam, LPARAM lParam);

  TCustomEdit& edit_;
  Brush background_;
};

}  // namespace widgets::win32
