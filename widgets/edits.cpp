/*
 * Keeps an editor's text in one of two places: text_ until realize creates the peer, and the
 * system control from then on, when text_ is no longer updated.
 */
#include "widgets/edits.h"

#include "widgets/memo_text.h"

namespace widgets {

std::string TCustomEdit::text() const { return editPeer() ? editPeer()->text() : text_; }

void TCustomEdit::setText(std::string_view text) {
  if (editPeer()) {
    if (editPeer()->text() != text) editPeer()->setText(text);
  } else {
    text_.assign(text);
  }
}

void TCustomEdit::selectAll() {
  if (editPeer()) editPeer()->selectAll();
}

void TCustomEdit::setFont(const TFont& font) {
  font_ = font;
  if (editPeer()) editPeer()->coloursChanged();
}

void TCustomEdit::setColour(TColor colour) {
  if (colour == this->colour()) return;
  TWinControl::setColour(colour);
  if (editPeer()) editPeer()->coloursChanged();
}

void TCustomEdit::realize(Platform& platform) {
  peer_ = platform.createEditPeer(*this);
  if (!text_.empty()) editPeer()->setText(text_);
}

void TMemo::addLine(std::string_view line) {
  if (editPeer()) {
    editPeer()->appendText(lineAppendix(editPeer()->endsWithLineEnd(), line));
    return;
  }
  // Stands in for the peer's endsWithLineEnd. Empty text counts as ended, so a first line gets no
  // blank line above it: adding "a", then "b" gives "a\r\nb\r\n".
  const bool endsWithLineEnd = text_.empty() || text_.back() == '\n' || text_.back() == '\r';
  text_ += lineAppendix(endsWithLineEnd, line);
}

std::vector<std::string> TMemo::lines() const { return logicalLines(text()); }

}  // namespace widgets
