#include "app/Unit1.h"

#include "arithmetic/decimal_separator.h"
#include "arithmetic/x87_precision.h"
#include "results/results_file.h"
#include "results/results_path.h"
#include "widgets/layout.h"

TForm1* Form1 = nullptr;

namespace {

void pressEffect(widgets::TControl& button) {
  button.setLeft(button.left() + pressOffset);
  button.setTop(button.top() + pressOffset);
}

void releaseEffect(widgets::TControl& button) {
  button.setLeft(button.left() - pressOffset);
  button.setTop(button.top() - pressOffset);
}

// The locale's decimal separator, unless there is none the texts can carry
// or the number texts cannot use it (a digit, a sign, the exponent's
// letter, a space or a control character would make them unreadable or
// read back wrong); then the full stop.
char numberTextSeparator(widgets::SystemServices& system) {
  const std::optional<char> separator = system.decimalSeparator();
  return separator && ninefold::isUsableDecimalSeparator(*separator)
             ? *separator
             : ninefold::fallbackDecimalSeparator;
}

}  // namespace

TForm1::TForm1(widgets::TApplication& application, widgets::SystemServices& system,
               widgets::PictureSource* pictures, ninefold::TextFile& file)
    : TForm(application, "Form1", "TForm1"),
      system_(system),
      resultsFile(file),
      timeOfDay_(system),
      random_([&system] { return system.fastCounter(); }),
      search_(displays_, timeOfDay_, random_) {
  widgets::loadLayout(*this, form1Record, form1Layout, pictures);
  findControls();
  bindEvents();
  search_.setDecimalSeparator(numberTextSeparator(system_));
  application.OnSettingsChange = [this](TObject&) {
    system_.settingsChanged();
    search_.setDecimalSeparator(numberTextSeparator(system_));
  };
}

void TForm1::findControls() {
  backbmp1 = &find<TImage>("backbmp1");
  st1 = &find<TLabel>("st1");
  varr = &find<TLabel>("varr");
  tictac = &find<TLabel>("tictac");
  kn = &find<TImage>("kn");
  kn2 = &find<TImage>("kn2");
  numb = &find<TLabel>("numb");
  naideno = &find<TLabel>("naideno");
  auth = &find<TImage>("auth");
  killbmp = &find<TImage>("killbmp");
  authback = &find<TImage>("authback");
  st2 = &find<TMemo>("st2");
  xxx = &find<TEdit>("xxx");
  back = &find<TPanel>("back");
  backbmp2 = &find<TImage>("backbmp2");
  numbT = &find<TEdit>("numbT");
  tim = &find<TTimer>("tim");
}

void TForm1::bindEvents() {
  using namespace std::placeholders;
  auto mouse = [this](auto handler) { return std::bind(handler, this, _1, _2, _3, _4, _5); };
  OnActivate = std::bind(&TForm1::FormActivate, this, _1);
  kn->OnMouseDown = mouse(&TForm1::knMouseDown);
  kn->OnMouseUp = mouse(&TForm1::knMouseUp);
  kn2->OnMouseDown = mouse(&TForm1::kn2MouseDown);
  kn2->OnMouseUp = mouse(&TForm1::kn2MouseUp);
  auth->OnMouseDown = mouse(&TForm1::authMouseDown);
  auth->OnMouseUp = mouse(&TForm1::authMouseUp);
  killbmp->OnMouseDown = mouse(&TForm1::killbmpMouseDown);
  killbmp->OnMouseUp = mouse(&TForm1::killbmpMouseUp);
  numb->OnMouseDown = mouse(&TForm1::numbMouseDown);
  numbT->OnKeyDown = std::bind(&TForm1::numbTKeyDown, this, _1, _2, _3);
  tim->OnTimer = std::bind(&TForm1::timTimer, this, _1);
}

// The first activation hides the strip beyond the visible width and puts
// the focus into an editor outside the visible area, so no caret shows.
void TForm1::FormActivate(TObject&) {
  setWidth(visibleWidth);
  xxx->setFocus();
}

void TForm1::knMouseDown(TObject&, TMouseButton, TShiftState, int, int) { pressEffect(*kn); }

void TForm1::knMouseUp(TObject&, TMouseButton, TShiftState, int, int) {
  releaseEffect(*kn);
  tim->setEnabled(true);
}

void TForm1::kn2MouseDown(TObject&, TMouseButton, TShiftState, int, int) { pressEffect(*kn2); }

// Exit: the report goes to the results file, then the process ends at once.
// No tick runs meanwhile, so the report shows one moment of the run.
void TForm1::kn2MouseUp(TObject&, TMouseButton, TShiftState, int, int) {
  releaseEffect(*kn2);
  const ninefold::RunReport report{
      .target = numb->caption(),
      .elapsed = tictac->caption(),
      .attempts = varr->caption(),
      .hits = naideno->caption(),
      .listLines = st2->lines(),
  };
  ninefold::appendReport(resultsFile, resultsFilePath(), report);
  system_.exitProcess(0);
}

void TForm1::authMouseDown(TObject&, TMouseButton, TShiftState, int, int) { pressEffect(*auth); }

// Shows the author picture in place of the list, or the list again. The
// search goes on either way; a parked list still receives its hits.
void TForm1::authMouseUp(TObject&, TMouseButton, TShiftState, int, int) {
  releaseEffect(*auth);
  if (!authShown) {
    authShown = true;
    authback->setLeft(authbackShownLeft);
    st2->setLeft(parkedLeft);
  } else {
    authShown = false;
    authback->setLeft(parkedLeft);
    st2->setLeft(st2ShownLeft);
  }
}

void TForm1::killbmpMouseDown(TObject&, TMouseButton, TShiftState, int, int) {
  pressEffect(*killbmp);
}

void TForm1::killbmpMouseUp(TObject&, TMouseButton, TShiftState, int, int) {
  releaseEffect(*killbmp);
  ninefold::clearResultsFile(resultsFile, resultsFilePath());
}

// Opens the target editor over the label, as long as the search has not
// been started.
void TForm1::numbMouseDown(TObject&, TMouseButton, TShiftState, int, int) {
  if (tim->enabled()) return;
  numbT->setText(numb->caption());
  numbT->setLeft(numbTOpenLeft);
  numbT->setFocus();
  numbT->selectAll();
}

// Enter commits the editor's text as the target, unchecked; Escape closes
// the editor without it. Either way the parked editor keeps the focus.
void TForm1::numbTKeyDown(TObject&, unsigned short& Key, TShiftState) {
  if (Key == widgets::vkReturn) {
    numb->setCaption(numbT->text());
    numbT->setLeft(parkedLeft);
  } else if (Key == widgets::vkEscape) {
    numbT->setLeft(parkedLeft);
  }
}

void TForm1::timTimer(TObject&) {
  // System code run by the message loop may have changed the x87 precision
  // the evaluator depends on; setting it costs next to nothing.
  ninefold::ensureExtendedPrecision();
  search_.runTick();
}

std::wstring TForm1::resultsFilePath() const {
  return ninefold::resultsPath(system_.programPath());
}
