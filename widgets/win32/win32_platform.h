#pragma once
// The widget layer on the Win32 API.

#include "widgets/platform.h"
#include "widgets/win32/gdi_resources.h"
#include "widgets/win32/resource_pictures.h"
#include "widgets/win32/system_services.h"

namespace widgets::win32 {

class Win32Platform : public Platform {
 public:
  Win32Platform();

  std::unique_ptr<FormPeer> createFormPeer(TForm& form) override;
  std::unique_ptr<ContainerPeer> createPanelPeer(TPanel& panel) override;
  std::unique_ptr<EditPeer> createEditPeer(TCustomEdit& edit) override;
  std::unique_ptr<TimerPeer> createTimerPeer(TTimer& timer, TForm& owner) override;

  void runMessageLoop() override;
  void showErrorBox(const std::string& caption, const std::string& text) override;

  SystemServices& system() override { return system_; }
  PictureSource& pictures() override { return pictures_; }

 private:
  FontCache fonts_;
  Win32SystemServices system_;
  ResourcePictures pictures_;
};

// A box for failures before there is an application to show them: the
// stop icon, OK, and the given caption.
void showStartupErrorBox(const std::string& caption, const std::string& text);

}  // namespace widgets::win32
