/*
 * Turns a stored layout into a form's tree of controls. The form's own caption, bounds and colour
 * are set first, then the records are taken one by one in their order: each is built by the
 * function for its kind, filled from the record and handed to its parent, which owns it from then
 * on. Timers go to the form directly.
 */
#include "widgets/layout.h"

#include <memory>

#include "widgets/edits.h"
#include "widgets/graphic_controls.h"
#include "widgets/panel.h"

namespace widgets {
namespace {

struct Builder {
  TForm& form;
  const FormRecord& formRecord;
  PictureSource* pictures;

  TWinControl& parentOf(const ControlRecord& record) {
    // The parent is looked up among the controls already inserted, so a panel's record must come
    // before those of its children; otherwise find throws std::logic_error.
    return record.parent ? form.find<TWinControl>(record.parent) : form;
  }

  TFont fontOf(const ControlRecord& record) const {
    // Controls share the form's font and differ in its colour alone.
    TFont font = formRecord.font;
    font.colour = record.fontColour;
    return font;
  }

  std::unique_ptr<TControl> image(const ControlRecord& record) {
    auto image = std::make_unique<TImage>(record.name);
    image->setBounds(Rect::fromBounds(record.left, record.top, record.width, record.height));
    // Comes after setBounds because setPicture reads the corner from the bounds and replaces the
    // recorded size. Without a source the recorded size stands.
    if (pictures) image->setPicture(pictures->loadBitmap(record.name), record.transparent);
    return image;
  }

  std::unique_ptr<TControl> label(const ControlRecord& record) {
    auto label = std::make_unique<TLabel>(record.name);
    label->setBounds(Rect::fromBounds(record.left, record.top, record.width, record.height));
    label->setCaption(record.text);
    label->setFont(fontOf(record));
    return label;
  }

  // Serves both editor kinds, which take the same fields; Edit decides whether the control is
  // multi-line.
  template <class Edit>
  std::unique_ptr<TControl> edit(const ControlRecord& record) {
    auto edit = std::make_unique<Edit>(record.name);
    edit->setBounds(Rect::fromBounds(record.left, record.top, record.width, record.height));
    edit->setText(record.text);
    edit->setFont(fontOf(record));
    edit->setColour(record.colour);
    edit->sunkenFrame = record.sunkenFrame;
    edit->tabOrder = record.tabOrder;
    edit->tabStop = record.tabStop;
    return edit;
  }

  std::unique_ptr<TControl> panel(const ControlRecord& record) {
    auto panel = std::make_unique<TPanel>(record.name);
    panel->setBounds(Rect::fromBounds(record.left, record.top, record.width, record.height));
    panel->setColour(record.colour);
    panel->tabOrder = record.tabOrder;
    return panel;
  }

  std::unique_ptr<TControl> control(const ControlRecord& record) {
    switch (record.kind) {
      case ControlKind::image: return image(record);
      case ControlKind::label: return label(record);
      case ControlKind::memo: return edit<TMemo>(record);
      case ControlKind::edit: return edit<TEdit>(record);
      case ControlKind::panel: return panel(record);
      case ControlKind::timer: break;
    }
    return nullptr;
  }

  void add(const ControlRecord& record) {
    // Timers are no controls: they have no bounds, hint or parent. They must leave here, since
    // control returns null for them and the result is used below without a check.
    if (record.kind == ControlKind::timer) {
      auto timer = std::make_unique<TTimer>(record.name, record.interval);
      timer->setEnabled(record.enabled);
      form.insertTimer(std::move(timer));
      return;
    }
    auto built = control(record);
    built->setHint(record.hint);
    parentOf(record).insertControl(std::move(built));
  }
};

}  // namespace

void loadLayout(TForm& form, const FormRecord& formRecord, std::span<const ControlRecord> records,
                PictureSource* pictures) {
  form.caption = formRecord.caption;
  form.setBounds(Rect::fromBounds(formRecord.left, formRecord.top, formRecord.clientWidth,
                                  formRecord.clientHeight));
  form.setColour(formRecord.colour);
  Builder builder{form, formRecord, pictures};
  for (const ControlRecord& record : records) builder.add(record);
}

}  // namespace widgets
