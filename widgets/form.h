#pragma once
// A top-level window without frame: no title bar, border or window
// buttons, at a fixed screen position. Its bounds are its screen position
// and client size.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/control.h"
#include "widgets/timer.h"

namespace widgets {

class TApplication;

class TForm : public TWinControl {
 public:
  // `className` is the name of the form's class, under which the system
  // registers its window class, so tools that find windows by class find it.
  TForm(TApplication& application, std::string name, std::string className = "TForm");

  TApplication& application() const { return application_; }
  const std::string& className() const { return className_; }

  // The window's own text; without a title bar it is never shown.
  std::string caption;

  TTimer& insertTimer(std::unique_ptr<TTimer> timer);

  // The control or timer of this name, of the expected kind.
  template <class Control>
  Control& find(std::string_view name) {
    if (auto* found = dynamic_cast<Control*>(findObject(name))) return *found;
    throw std::logic_error("the form has no " + std::string(name) + " of that kind");
  }

  TNotifyEvent OnActivate;
  // The system made the window the active one. The form counts as the
  // application's active form from its first activation on, so OnActivate
  // runs once.
  void activated();

  TWinControl* activeControl() const { return activeControl_; }
  // The keyboard focus moved to `control` (or away from every control).
  void focusChanged(TWinControl* control);
  // Tab and Shift+Tab: the next or previous control with a tab stop in tab
  // order, wrapping around; parked controls take part like any other.
  void selectNext(TWinControl* current, bool forward);

  void realize(Platform& platform) override;
  void show();

 protected:
  ContainerPeer* containerPeer() const override { return static_cast<ContainerPeer*>(peer_.get()); }

 private:
  TObject* findObject(std::string_view name);
  void collectTabStops(const TWinControl& container, std::vector<TWinControl*>& stops) const;

  TApplication& application_;
  std::string className_;
  std::vector<std::unique_ptr<TTimer>> timers_;
  TWinControl* activeControl_ = nullptr;
  bool everActivated_ = false;
};

}  // namespace widgets
