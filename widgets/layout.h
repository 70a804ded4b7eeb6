#pragma once
// A form's stored layout: one record per control, in creation order, from
// which the form builds its controls.

#include <span>

#include "widgets/canvas.h"
#include "widgets/form.h"
#include "widgets/platform.h"

namespace widgets {

enum class ControlKind { image, label, memo, edit, panel, timer };

struct ControlRecord {
  const char* name;
  ControlKind kind;
  int left = 0;
  int top = 0;
  int width = 0;  // pictures take the size of their picture instead
  int height = 0;
  const char* parent = nullptr;  // the panel holding the control; null for the form
  const char* text = "";
  const char* hint = "";  // UTF-8
  TColor fontColour = clWindowText;
  TColor colour = clWindow;  // background of editors, memos and panels
  bool transparent = false;  // pictures
  bool sunkenFrame = false;  // editors
  int tabOrder = -1;
  bool tabStop = false;
  unsigned interval = 0;  // timers
  bool enabled = false;   // timers
};

struct FormRecord {
  const char* caption;
  int left;
  int top;
  int clientWidth;
  int clientHeight;
  TColor colour;
  TFont font;
};

// Builds the controls of `form`. Pictures are loaded by control name from
// `pictures`; without a source they stay empty at the recorded size.
void loadLayout(TForm& form, const FormRecord& formRecord, std::span<const ControlRecord> records,
                PictureSource* pictures);

}  // namespace widgets
