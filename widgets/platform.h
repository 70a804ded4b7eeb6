#pragma once
// What the widget layer needs from the windowing system. The controls keep
// their own state; once realized on a platform, each windowed control has a
// peer (its system window) that follows that state. Without a platform the
// controls work on their own, which is how the program's logic is tested.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "widgets/bitmap.h"
#include "widgets/types.h"

namespace widgets {

class TControl;
class TCustomEdit;
class TForm;
class TPanel;
class TTimer;

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // Follows the control's bounds after they changed.
  virtual void boundsChanged() = 0;
  virtual void setFocus() = 0;
  // The system's own handle of the window (an HWND on Windows), for the
  // platform's side: the widget layer never looks at it.
  virtual void* systemHandle() const = 0;
};

// A window that paints graphic children and shows their hints.
class ContainerPeer : public WindowPeer {
 public:
  // Repaints part of the window (client coordinates).
  virtual void invalidate(const Rect& area) = 0;
  // Adds or moves the hint of `control`, a child with a hint.
  virtual void updateHint(TControl& control) = 0;
  // Holds the mouse for this window until releaseMouse, even outside it.
  virtual void captureMouse() = 0;
  virtual void releaseMouse() = 0;
};

class FormPeer : public ContainerPeer {
 public:
  virtual void show() = 0;
};

class EditPeer : public WindowPeer {
 public:
  virtual std::string text() const = 0;
  virtual void setText(std::string_view text) = 0;
  virtual void selectAll() = 0;
  // Whether the text is empty or ends with a line end.
  virtual bool endsWithLineEnd() const = 0;
  // Adds text at the end without disturbing what the user is editing.
  virtual void appendText(std::string_view text) = 0;
  virtual void coloursChanged() = 0;
};

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Starts the system timer; false when the system has none to give.
  virtual bool start(unsigned intervalMs) = 0;
  virtual void stop() = 0;
};

// System services beyond windows.
class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // The local time of day in the user's long time form, to the second even
  // where that form leaves the seconds out.
  virtual std::string timeOfDayText() = 0;
  // The user's decimal separator as one byte of the ANSI code page, or
  // nothing when it is no single byte of it.
  virtual std::optional<char> decimalSeparator() = 0;
  // The system announced a change of the user's settings: what is kept of
  // them is read again.
  virtual void settingsChanged() {}
  // A fast-running counter (the low 32 bits of the performance counter).
  virtual std::uint32_t fastCounter() = 0;
  // The full path of the running program file.
  virtual std::wstring programPath() = 0;
  // Ends the process at once.
  [[noreturn]] virtual void exitProcess(int exitCode) = 0;
};

// Where the stored pictures come from: the bitmap of each, by its name.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual Bitmap loadBitmap(std::string_view pictureName) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<FormPeer> createFormPeer(TForm& form) = 0;
  virtual std::unique_ptr<ContainerPeer> createPanelPeer(TPanel& panel) = 0;
  virtual std::unique_ptr<EditPeer> createEditPeer(TCustomEdit& edit) = 0;
  virtual std::unique_ptr<TimerPeer> createTimerPeer(TTimer& timer, TForm& owner) = 0;

  // Dispatches events until the main window closes.
  virtual void runMessageLoop() = 0;
  // A modal box with the stop icon and OK; its own loop keeps delivering
  // timer ticks while it is open.
  virtual void showErrorBox(const std::string& caption, const std::string& text) = 0;

  virtual SystemServices& system() = 0;
  virtual PictureSource& pictures() = 0;
};

}  // namespace widgets
