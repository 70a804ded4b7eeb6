#pragma once
// The main window of Ninefold: its controls, the handlers of their events
// and the state of the run.

#include <cstdint>
#include <string_view>

#include "app/Unit1_layout.h"
#include "results/text_file.h"
#include "search/search.h"
#include "widgets/application.h"
#include "widgets/edits.h"
#include "widgets/graphic_controls.h"
#include "widgets/panel.h"

using widgets::TEdit;
using widgets::TImage;
using widgets::TLabel;
using widgets::TMemo;
using widgets::TMouseButton;
using widgets::TObject;
using widgets::TPanel;
using widgets::TShiftState;
using widgets::TTimer;

class TForm1 : public widgets::TForm {
 public:
  TForm1(widgets::TApplication& application, widgets::SystemServices& system,
         widgets::PictureSource* pictures, ninefold::TextFile& resultsFile);

  // The controls, in the order of the stored layout.
  TImage* backbmp1;  // the background picture of the whole window
  TLabel* st1;       // the expression being tried
  TLabel* varr;      // the attempts count: one per digit placed, nine per attempt
  TLabel* tictac;    // the elapsed time of the search
  TImage* kn;        // the Start button
  TImage* kn2;       // the Exit button: writes the report and ends the program
  TLabel* numb;      // the target text; a press on it opens the target editor
  TLabel* naideno;   // the hits count
  TImage* auth;      // the Author button: the credits in place of the list and back
  TImage* killbmp;   // the Clear button: empties the results file
  TImage* authback;  // the credits picture
  TMemo* st2;        // the list of hits, each with the elapsed time it was found at
  TEdit* xxx;        // holds the keyboard focus outside the window, so no caret shows
  TPanel* back;      // a parked panel holding backbmp2; never shown
  TImage* backbmp2;  // a second background picture, never shown
  TEdit* numbT;      // the target editor, parked while closed
  TTimer* tim;       // the search timer: one attempt per 1 ms tick

  void FormActivate(TObject& Sender);
  void knMouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void knMouseUp(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void kn2MouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void kn2MouseUp(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void authMouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void authMouseUp(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void killbmpMouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void killbmpMouseUp(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void numbMouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void numbTKeyDown(TObject& Sender, unsigned short& Key, TShiftState Shift);
  void timTimer(TObject& Sender);

  // Whether the author picture is shown in place of the list: a flag that
  // only ever holds 0 or 1, so a bool.
  bool authShown = false;

  const ninefold::Search& search() const { return search_; }

 private:
  // The search writes its displays through the labels and the list.
  class Displays : public ninefold::SearchDisplays {
   public:
    explicit Displays(TForm1& form) : form_(form) {}
    void setExpressionText(std::string_view text) override { form_.st1->setCaption(text); }
    void setAttemptsText(std::string_view text) override { form_.varr->setCaption(text); }
    void setHitsText(std::string_view text) override { form_.naideno->setCaption(text); }
    void setElapsedText(std::string_view text) override { form_.tictac->setCaption(text); }
    std::string_view targetText() override { return form_.numb->caption(); }
    void setListColour(std::uint32_t colour) override { form_.st2->setColour(colour); }
    void addListLine(std::string_view line) override { form_.st2->addLine(line); }

   private:
    TForm1& form_;
  };

  class TimeOfDay : public ninefold::TimeOfDaySource {
   public:
    explicit TimeOfDay(widgets::SystemServices& system) : system_(system) {}
    std::string timeOfDayText() override { return system_.timeOfDayText(); }

   private:
    widgets::SystemServices& system_;
  };

  void findControls();
  void bindEvents();
  std::wstring resultsFilePath() const;

  widgets::SystemServices& system_;
  ninefold::TextFile& resultsFile;  // opened only inside Exit and Clear
  Displays displays_{*this};
  TimeOfDay timeOfDay_;
  ninefold::CounterSeededRandom random_;
  ninefold::Search search_;
};

// The program's one window.
extern TForm1* Form1;
