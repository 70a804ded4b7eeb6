/*
 * Keeps one application object reachable through a global pointer, runs its main form on the
 * platform's message loop, and turns exceptions into error box texts, shown by the platform or
 * recorded when there is none.
 */
#include "widgets/application.h"

#include <new>

namespace widgets {

TApplication* Application = nullptr;

std::string errorBoxText(const std::string& message) {
  // The cast matters where char is signed: a last byte above 0x7F, as in UTF-8 text, would compare
  // as negative and get no full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(Platform* platform) : platform_(platform) { Application = this; }

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

void TApplication::run() {
  if (!platform_ || !mainForm()) return;
  mainForm()->show();
  platform_->runMessageLoop();
}

void TApplication::handleException(const std::exception& failure) noexcept {
  try {
    std::string message = failure.what();
    if (dynamic_cast<const std::bad_alloc*>(&failure)) message = "Out of memory";
    const std::string text = errorBoxText(message);
    if (platform_) {
      platform_->showErrorBox(title, text);
    } else {
      headlessErrors_.push_back(text);
    }
  } catch (...) {
    // Nothing is left to show the failure with.
  }
}

void TApplication::settingsChanged() {
  if (OnSettingsChange && mainForm()) OnSettingsChange(*mainForm());
}

}  // namespace widgets
