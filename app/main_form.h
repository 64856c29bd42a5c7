// The main window: its components, as the layout TFORM1 makes them, and its
// handlers.
#pragma once

#include "controls.h"
#include "layout.h"
#include "qethHotKey.h"

// The caption and the application title whenever no run is active.
constexpr const char* kApplicationTitle = "Tavimo v2.4 by Orvenn";

class TForm1 : public TForm {
 public:
  // Made by the application object; loads the layout TFORM1, which ends by
  // raising OnCreate.
  explicit TForm1(TComponent* owner);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label4 = nullptr;
  TqethHotKey* qethHotKey1 = nullptr;
  TLabel* Label10 = nullptr;
  TbsBusinessSkinForm* bsBusinessSkinForm1 = nullptr;
  TbsSkinData* bsSkinData1 = nullptr;
  TbsCompressedStoredSkin* bsCompressedStoredSkin1 = nullptr;
  TbsSkinButton* Button1 = nullptr;
  TbsSkinButton* Button2 = nullptr;
  TbsSkinCheckRadioBox* PCheck1 = nullptr;
  TbsSkinEdit* edit1 = nullptr;
  TbsSkinEdit* edit2 = nullptr;
  TbsSkinEdit* click = nullptr;
  TbsSkinRadioGroup* autostopBox = nullptr;
  TbsSkinRadioGroup* RadioGroup1 = nullptr;
  TbsSkinEdit* edit3 = nullptr;
  TLabel* Label9 = nullptr;
  TbsSkinGroupBox* RandomIntervalsBox = nullptr;
  TPanel* Panel1 = nullptr;
  TbsSkinMemo2* memoIntervals = nullptr;
  TbsSkinScrollBar* bsSkinScrollBar1 = nullptr;
  TPanel* Panel2 = nullptr;
  TbsSkinButton* bsSkinButton1 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TbsSkinEdit* minInterval = nullptr;
  TbsSkinEdit* maxInterval = nullptr;
  TbsSkinMessage* bsSkinMessage1 = nullptr;
  TLabel* Label11 = nullptr;
  TbsSkinEdit* maxIntervals = nullptr;
  TqethHotKey* qethHotKey2 = nullptr;

  void Button1Click(TComponent* Sender);
  void Button2Click(TComponent* Sender);
  void Label6MouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void qethHotKey1HotKey(TComponent* Sender);
  void PCheck1Click(TComponent* Sender);
  void FormCreate(TComponent* Sender);
  void memoIntervalsChange(TComponent* Sender);
  void bsSkinButton1Click(TComponent* Sender);
  void autostopBoxClick(TComponent* Sender);
  void qethHotKey2HotKey(TComponent* Sender);
  void Button1MouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // What the form publishes to its layout: members and handlers by name.
  LayoutBindings Published();
};

extern TForm1* Form1;

// The layout classes the program adds to the class library's own.
void RegisterProgramClasses();
