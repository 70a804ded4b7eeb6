#pragma once
// The application: its title, its main form, the message loop and the
// error box that every failure of a handler ends in.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "widgets/form.h"
#include "widgets/platform.h"

namespace widgets {

// The error box's text: the failure's message, with a "." appended when its
// last character sorts after "." (a letter or digit, not ".", "!", ")" or a
// space).
std::string errorBoxText(const std::string& message);

class TApplication {
 public:
  // Without a platform the application runs headless: forms are not
  // realized and error boxes are only recorded.
  explicit TApplication(Platform* platform = nullptr);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::string title;

  // Creates a form and its system windows (hidden). The first one created
  // becomes the main form.
  template <class Form, class... Args>
  Form& createForm(Args&&... args) {
    auto form = std::make_unique<Form>(*this, std::forward<Args>(args)...);
    Form& created = *form;
    if (platform_) created.realize(*platform_);
    forms_.push_back(std::move(form));
    return created;
  }
  TForm* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and dispatches events until it closes.
  void run();

  // Shows the failure in the error box; the program then goes on.
  void handleException(const std::exception& failure) noexcept;
  // The texts of the error boxes shown so far while headless.
  const std::vector<std::string>& headlessErrors() const { return headlessErrors_; }

  // The user's settings changed (decimal separator, time form, ...).
  TNotifyEvent OnSettingsChange;
  void settingsChanged();

 private:
  Platform* platform_;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::vector<std::string> headlessErrors_;
};

// The program's one application, for the places that only the system calls
// (window procedures), where a failure has to be handed to the error box.
extern TApplication* Application;

}  // namespace widgets
