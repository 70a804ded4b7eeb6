#pragma once
// The text editors: a single-line editor and a multi-line memo, both real
// system edit controls once realized, so typing, caret, selection and
// focus behave as the user knows them.

#include <string>
#include <string_view>
#include <vector>

#include "widgets/control.h"

namespace widgets {

class TCustomEdit : public TWinControl {
 public:
  using TWinControl::TWinControl;

  std::string text() const;
  // Setting the text the editor already holds changes nothing.
  void setText(std::string_view text);
  void selectAll();

  const TFont& font() const { return font_; }
  void setFont(const TFont& font);
  void setColour(TColor colour) override;

  bool sunkenFrame = false;
  virtual bool multiLine() const = 0;

  void realize(Platform& platform) override;

 protected:
  EditPeer* editPeer() const { return static_cast<EditPeer*>(peer_.get()); }
  std::string text_;  // the text while there is no system control

 private:
  TFont font_;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  bool multiLine() const override { return false; }
};

// Multi-line, word-wrapped, with a vertical scroll bar; the user may edit it.
class TMemo : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  bool multiLine() const override { return true; }

  // Adds a line at the end, always on a line of its own.
  void addLine(std::string_view line);
  // The lines as separated by line ends (not as wrapped on screen).
  std::vector<std::string> lines() const;
};

}  // namespace widgets
