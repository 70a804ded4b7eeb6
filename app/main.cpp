// Ninefold's start-up: the application with its title, the main window from
// its stored layout, and the message loop.

#include <windows.h>

#include <exception>

#include "app/Unit1.h"
#include "arithmetic/x87_precision.h"
#include "results/win32_text_file.h"
#include "widgets/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ninefold::ensureExtendedPrecision();
  try {
    widgets::win32::Win32Platform platform;
    widgets::TApplication application(&platform);
    application.title = "Ninefold";
    ninefold::Win32TextFile resultsFile;
    Form1 = &application.createForm<TForm1>(platform.system(), &platform.pictures(), resultsFile);
    application.run();
    return 0;
  } catch (const std::exception& failure) {
    widgets::win32::showStartupErrorBox("Application Error", widgets::errorBoxText(failure.what()));
    return 1;
  }
}
