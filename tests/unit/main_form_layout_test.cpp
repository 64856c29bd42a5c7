// The main window as its layout TFORM1 makes it.
#include <map>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "backend.h"
#include "layout.h"

namespace {

// Adds nothing to AppTest, which supplies form, the window under test. It is read after FormCreate
// has run, so some values below, such as the memo's text, are as that handler left them.
class MainFormLayoutTest : public AppTest {};

TEST_F(MainFormLayoutTest, Window_HasItsStoredSettings) {
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Tavimo v2.4 by Orvenn");
  EXPECT_EQ(form->Left(), 379);
  EXPECT_EQ(form->Top(), 198);
  EXPECT_EQ(form->ClientWidth(), 442);
  EXPECT_EQ(form->ClientHeight(), 267);
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_TRUE(form->ToolWindow);
  EXPECT_EQ(form->PixelsPerInch, 96);
  EXPECT_EQ(form->TextHeight, 13);
  EXPECT_TRUE(form->Scaled);
  EXPECT_EQ(form->Font().Name, "MS Sans Serif");
  // A negative height measures the characters without internal leading, a positive one the whole
  // cell. At 96 pixels per inch, 11 pixels are 11 * 72 / 96, about 8 points.
  EXPECT_EQ(form->Font().Height, -11);
  EXPECT_EQ(form->Font().Charset, DEFAULT_CHARSET);
  EXPECT_EQ(form->Font().Color, clWindowText);
  EXPECT_FALSE(form->Font().Bold);
}

// One expected control. The rows are filled by position, so the order of these fields has to match
// ControlsTable, where neighbouring integers or booleans could change places without a compile
// error.
struct ControlRow {
  const char* name;
  TControl* member;
  const char* parent;
  // Relative to the parent: Panel1 lies at 1,23 inside RandomIntervalsBox, which itself starts at
  // 206,84 in the window.
  int left, top, width, height;
  // Compared with Caption whatever the class of the control, so for edits and the memo it is their
  // text.
  const char* text;
  // Counts from 0 afresh within each parent: Button1, Panel1 and memoIntervals all have 0.
  int tabOrder;  // -1: takes no focus
  bool visible, enabled;
};

// Two tests share this table. One looks at the fields of each row, the other at the order of rows
// with the same parent, so moving a row can fail the second. The members are read at the call,
// which must follow the load. The 7 in the caption of RandomIntervalsBox matches the seven lines
// of memoIntervals.
std::vector<ControlRow> ControlsTable(TForm1& f) {
  const bool shown = true, hidden = false, on = true, off = false;
  // In the order the layout creates them within each parent; the texts of
  // RandomIntervalsBox and memoIntervals as FormCreate leaves them.
  return {
      {"Label1", f.Label1, "Form1", 26, 18, 79, 13, "Number of clicks", -1, shown, on},
      {"Label2", f.Label2, "Form1", 26, 40, 60, 13, "Click interval", -1, shown, on},
      {"Label3", f.Label3, "Form1", 190, 42, 54, 13, "miliseconds", -1, shown, on},
      {"Label5", f.Label5, "Form1", 190, 64, 27, 13, "clicks", -1, shown, on},
      {"Label6", f.Label6, "Form1", 88, 222, 265, 21, "www.orvenn.example.com", -1, shown, on},
      {"Label4", f.Label4, "Form1", 26, 64, 71, 13, "Autostop every", -1, shown, on},
      {"Label10", f.Label10, "Form1", 100, 246, 245, 13,
       "Note: Press ESCAPE stop the clicker or F2 to start it", -1, shown, on},
      {"Label9", f.Label9, "Form1", 6, 176, 433, 21, "    ", -1, shown, on},
      {"autostopBox", f.autostopBox, "Form1", 6, 84, 191, 91, "Autostop options", 6, hidden, on},
      {"Button1", f.Button1, "Form1", 144, 198, 75, 25, "GO !", 0, shown, on},
      {"Button2", f.Button2, "Form1", 224, 198, 75, 25, "STOP", 1, shown, on},
      {"PCheck1", f.PCheck1, "Form1", 4, 58, 21, 25, "", 2, shown, on},
      {"edit1", f.edit1, "Form1", 110, 38, 77, 18, "100", 3, shown, on},
      {"edit2", f.edit2, "Form1", 110, 62, 77, 18, "1", 4, shown, off},
      {"click", f.click, "Form1", 110, 14, 77, 18, "100", 5, shown, on},
      {"RadioGroup1", f.RadioGroup1, "Form1", 286, 10, 149, 71, "Button to click", 7, shown, on},
      {"edit3", f.edit3, "Form1", 56, 108, 77, 18, "100", 8, hidden, on},
      {"RandomIntervalsBox", f.RandomIntervalsBox, "Form1", 206, 84, 229, 91,
       "Random delays (7 in list) [miliseconds]", 9, hidden, on},
      {"Panel1", f.Panel1, "RandomIntervalsBox", 1, 23, 77, 67, "", 0, shown, on},
      {"memoIntervals", f.memoIntervals, "Panel1", 0, 0, 58, 67,
       "100\r\n200\r\n400\r\n500\r\n760\r\n2500\r\n16000", 0, shown, on},
      {"bsSkinScrollBar1", f.bsSkinScrollBar1, "Panel1", 58, 0, 19, 67, "", 1, shown, on},
      {"Panel2", f.Panel2, "RandomIntervalsBox", 78, 23, 150, 67, "", 1, shown, on},
      {"Label7", f.Label7, "Panel2", 4, 28, 35, 13, "Range:", -1, shown, on},
      {"Label8", f.Label8, "Panel2", 4, 51, 56, 13, "How many?", -1, shown, on},
      {"Label11", f.Label11, "Panel2", 91, 24, 8, 19, "-", -1, shown, on},
      {"bsSkinButton1", f.bsSkinButton1, "Panel2", 1, 1, 148, 13, "Generate random delays", 0,
       shown, on},
      {"minInterval", f.minInterval, "Panel2", 47, 25, 43, 18, "10", 1, shown, on},
      {"maxInterval", f.maxInterval, "Panel2", 99, 25, 43, 18, "500", 2, shown, on},
      {"maxIntervals", f.maxIntervals, "Panel2", 73, 47, 43, 18, "15", 3, shown, on},
  };
}

TEST_F(MainFormLayoutTest, EveryControl_HasItsPlaceTextTabOrderStartStateAndMember) {
  for (const ControlRow& row : ControlsTable(*form)) {
    SCOPED_TRACE(row.name);
    // Ends the test here, since the checks below dereference the member.
    ASSERT_NE(row.member, nullptr) << "member not bound";
    EXPECT_EQ(row.member, form->FindComponent(row.name));
    EXPECT_EQ(row.member->Name(), row.name);
    // The form owns nested controls too; only Parent differs, so Label7 has owner Form1 and parent
    // Panel2.
    EXPECT_EQ(row.member->Owner(), form);
    ASSERT_NE(row.member->Parent(), nullptr);
    EXPECT_EQ(row.member->Parent()->Name(), row.parent);
    EXPECT_EQ(row.member->Left(), row.left);
    EXPECT_EQ(row.member->Top(), row.top);
    EXPECT_EQ(row.member->Width(), row.width);
    EXPECT_EQ(row.member->Height(), row.height);
    EXPECT_EQ(row.member->Caption(), row.text);
    EXPECT_EQ(row.member->TabOrder(), row.tabOrder);
    // This is the control's own flag: Panel1 is expected visible although its parent
    // RandomIntervalsBox is hidden.
    EXPECT_EQ(row.member->Visible(), row.visible);
    EXPECT_EQ(row.member->Enabled(), row.enabled);
  }
}

TEST_F(MainFormLayoutTest, EachParent_HoldsItsControlsInCreationOrder) {
  std::map<std::string, std::vector<TControl*>> expected;
  for (const ControlRow& row : ControlsTable(*form))
    expected[row.parent].push_back(row.member);
  for (const auto& parent : expected) {
    SCOPED_TRACE(parent.first);
    // The form is taken directly, because FindComponent searches what the form owns and not the
    // form itself. Both choices meet as TComponent*, hence the cast back to TControl for Controls.
    auto* control =
        dynamic_cast<TControl*>(parent.first == "Form1" ? form : form->FindComponent(parent.first));
    ASSERT_NE(control, nullptr);
    // Equal vectors mean the same pointers in the same order, so a control too many under this
    // parent fails as well as one missing.
    EXPECT_EQ(control->Controls(), parent.second);
  }
}

TEST_F(MainFormLayoutTest, Controls_HaveTheirOwnSettings) {
  EXPECT_EQ(form->Label6->Alignment, TAlignment::taCenter);
  EXPECT_FALSE(form->Label6->AutoSize);
  EXPECT_EQ(form->Label6->Cursor(), crHandPoint);
  EXPECT_EQ(form->Label9->Alignment, TAlignment::taCenter);
  EXPECT_FALSE(form->Label9->AutoSize);
  EXPECT_EQ(form->Label11->Alignment, TAlignment::taCenter);
  EXPECT_EQ(form->Label1->Alignment, TAlignment::taLeftJustify);
  EXPECT_EQ(form->Label1->Cursor(), crDefault);

  // Three letters, 30 blanks and 11 letters give the 44 checked next, so a changed run of blanks
  // is reported by length before the lists are compared.
  const std::string item0 = "For" + std::string(30, ' ') + "miliseconds";
  EXPECT_EQ(item0.size(), 44u);
  EXPECT_EQ(form->autostopBox->Items(), (std::vector<std::string>{item0, "Random delays"}));
  EXPECT_EQ(form->autostopBox->ItemIndex(), 0);
  EXPECT_EQ(form->RadioGroup1->Items(),
            (std::vector<std::string>{"Left button", "Middle button", "Right button"}));
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  EXPECT_FALSE(form->PCheck1->Checked());

  // The casts give the braced list one element type; without them the loop could not deduce it
  // from two different pointer types.
  for (TbsSkinGroupBox* group :
       {static_cast<TbsSkinGroupBox*>(form->autostopBox),
        static_cast<TbsSkinGroupBox*>(form->RadioGroup1), form->RandomIntervalsBox}) {
    EXPECT_EQ(group->DefaultCaptionHeight, 22) << group->Name();
    // The caption's and items' font where the skin names none.
    EXPECT_EQ(group->LookSettings.at("DefaultFont.Name"), "Arial") << group->Name();
    EXPECT_EQ(group->LookSettings.at("DefaultFont.Height"), "14") << group->Name();
    EXPECT_EQ(group->LookSettings.at("DefaultFont.Color"), "clWindowText") << group->Name();
    EXPECT_EQ(group->LookSettings.at("DefaultFont.Style"), "[]") << group->Name();
    EXPECT_EQ(group->LookSettings.at("BorderStyle"), "bvFrame") << group->Name();
    EXPECT_EQ(group->LookSettings.at("CheckedMode"), "False") << group->Name();
    EXPECT_EQ(group->LookSettings.at("RollUpMode"), "False") << group->Name();
  }

  EXPECT_EQ(form->minInterval->MaxLength, 6);
  EXPECT_EQ(form->maxInterval->MaxLength, 6);
  EXPECT_EQ(form->maxIntervals->MaxLength, 4);
  for (TbsSkinEdit* runField : {form->click, form->edit1, form->edit2, form->edit3}) {
    EXPECT_EQ(runField->MaxLength, 0) << runField->Name() << " takes any length";
  }

  // The sizes in ControlsTable agree with these: Panel2 takes 150 at the right of the group,
  // Panel1 the 77 left of it, and 77 + 150 is 227, the group's 229 less one at each side. In
  // Panel1, without a bevel, the memo's 58 and the bar's 19 fill the 77.
  EXPECT_EQ(form->Panel1->Align(), TAlign::alClient);
  EXPECT_EQ(form->Panel1->BevelOuter, TPanel::TBevel::bvNone);
  EXPECT_EQ(form->Panel2->Align(), TAlign::alRight);
  EXPECT_EQ(form->Panel2->BevelOuter, TPanel::TBevel::bvRaised);
  EXPECT_EQ(form->memoIntervals->Align(), TAlign::alClient);
  EXPECT_EQ(form->bsSkinScrollBar1->Align(), TAlign::alRight);
  // Its width of 148 in the table is Panel2's 150 less one pixel of raised bevel at each side.
  EXPECT_EQ(form->bsSkinButton1->Align(), TAlign::alTop);
  EXPECT_EQ(form->Button1->Align(), TAlign::alNone);

  EXPECT_EQ(form->memoIntervals->VScrollBar, form->bsSkinScrollBar1);
  EXPECT_EQ(form->memoIntervals->LookSettings.at("ScrollBars"), "ssBoth");
  EXPECT_EQ(form->bsSkinScrollBar1->LookSettings.at("CanFocused"), "False");
  EXPECT_EQ(form->bsSkinScrollBar1->LookSettings.at("Kind"), "sbVertical");
}

TEST_F(MainFormLayoutTest, Memo_AfterFormCreate_HoldsTheSevenValuesWithoutFinalBreak) {
  TStrings& lines = form->memoIntervals->Lines();
  const std::vector<std::string> values = {"100", "200", "400", "500", "760", "2500", "16000"};
  // Asserted, because the loop reads indexes 0 to 6 of both lists.
  ASSERT_EQ(lines.Count(), 7);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(lines.Strings(i), values[i]) << "line " << i;
  // The loader ends a stored memo line with CR LF, the last one too; after FormCreate there are
  // six pairs between the seven values and none after 16000.
  EXPECT_EQ(form->memoIntervals->Text(), "100\r\n200\r\n400\r\n500\r\n760\r\n2500\r\n16000");
}

// Each row holds the font a control ends up with, whether its own or taken from its parent. The
// edits, the memo, the buttons and the check box have positive heights, the labels negative ones,
// so the sign has to match as well as the number.
TEST_F(MainFormLayoutTest, Fonts_FollowTheFontTable) {
  struct FontRow {
    TControl* control;
    const char* name;
    int height;
    bool bold;
    int charset;
    TColor color;
  };
  const FontRow rows[] = {
      {form->Label9, "Comic Sans MS", -13, true, EASTEUROPE_CHARSET, clWindowText},
      {form->Label11, "Comic Sans MS", -13, true, EASTEUROPE_CHARSET, clWindowText},
      {form->Label6, "Comic Sans MS", -15, true, EASTEUROPE_CHARSET, clWindowText},
      {form->memoIntervals, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->click, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->edit1, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->edit2, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->edit3, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->minInterval, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->maxInterval, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->maxIntervals, "Arial", 14, false, DEFAULT_CHARSET, clBlack},
      {form->Button1, "Arial", 14, false, DEFAULT_CHARSET, clWindowText},
      {form->Button2, "Arial", 14, false, DEFAULT_CHARSET, clWindowText},
      {form->bsSkinButton1, "Arial", 14, false, DEFAULT_CHARSET, clWindowText},
      {form->PCheck1, "Arial", 14, false, DEFAULT_CHARSET, clWindowText},
      // Labels with no font of their own show the window's, inside the
      // random-delay group too.
      {form->Label1, "MS Sans Serif", -11, false, DEFAULT_CHARSET, clWindowText},
      {form->Label7, "MS Sans Serif", -11, false, DEFAULT_CHARSET, clWindowText},
      {form->Label8, "MS Sans Serif", -11, false, DEFAULT_CHARSET, clWindowText},
      {form->Label10, "MS Sans Serif", -11, false, DEFAULT_CHARSET, clWindowText},
  };
  for (const FontRow& row : rows) {
    SCOPED_TRACE(row.control->Name());
    const TFont& font = row.control->Font();
    EXPECT_EQ(font.Name, row.name);
    EXPECT_EQ(font.Height, row.height);
    EXPECT_EQ(font.Bold, row.bold);
    EXPECT_EQ(font.Charset, row.charset);
    EXPECT_EQ(font.Color, row.color);
  }
  EXPECT_TRUE(form->Label1->ParentFont());
  EXPECT_FALSE(form->Label9->ParentFont());
}

TEST_F(MainFormLayoutTest, SkinControls_NameTheirSkinElements_AllButTheCheckBoxWithSkinData) {
  const std::pair<TControl*, const char*> rows[] = {
      {form->Button1, "button"},
      {form->Button2, "button"},
      {form->bsSkinButton1, "button"},
      {form->click, "edit"},
      {form->edit1, "edit"},
      {form->edit2, "edit"},
      {form->edit3, "edit"},
      {form->minInterval, "edit"},
      {form->maxInterval, "edit"},
      {form->maxIntervals, "edit"},
      {form->autostopBox, "groupbox"},
      {form->RadioGroup1, "groupbox"},
      {form->RandomIntervalsBox, "groupbox"},
      {form->memoIntervals, "memo"},
      {form->bsSkinScrollBar1, "vscrollbar"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first->Name());
    EXPECT_EQ(row.first->LookSettings.at("SkinDataName"), row.second);
    EXPECT_EQ(row.first->LookSettings.at("SkinData"), "bsSkinData1");
  }
  EXPECT_EQ(form->PCheck1->LookSettings.at("SkinDataName"), "checkbox");
  // Looked up with count, since at would throw for the key that has to be absent.
  EXPECT_EQ(form->PCheck1->LookSettings.count("SkinData"), 0u);
  EXPECT_EQ(form->autostopBox->LookSettings.at("ButtonSkinDataName"), "radiobox");
}

TEST_F(MainFormLayoutTest, SkinComponents_DrawTheWindowFromTheStoredDescription) {
  ASSERT_NE(form->bsBusinessSkinForm1, nullptr);
  EXPECT_EQ(form->SkinForm(), form->bsBusinessSkinForm1);
  EXPECT_TRUE(form->bsBusinessSkinForm1->SystemMenuButton);
  EXPECT_TRUE(form->bsBusinessSkinForm1->MinimizeButton);
  EXPECT_TRUE(form->bsBusinessSkinForm1->RollUpButton);
  EXPECT_FALSE(form->bsBusinessSkinForm1->ShowIcon);
  EXPECT_EQ(form->bsBusinessSkinForm1->LookSettings.at("SkinData"), "bsSkinData1");

  ASSERT_NE(form->bsSkinData1, nullptr);
  EXPECT_EQ(form->bsSkinData1->CompressedStoredSkin, form->bsCompressedStoredSkin1);
  EXPECT_EQ(form->Skin(), form->bsCompressedStoredSkin1);
  EXPECT_EQ(form->bsCompressedStoredSkin1->LookSettings.at("CompressedFileName"), "skin.skn");

  const auto& description = form->bsCompressedStoredSkin1->Description;
  // Each key has to be present with a colour of # and six upper-case hexadecimal digits: "#1A2B3C"
  // passes, "#1a2b3c" does not.
  for (const char* key : {"face",           "frame",
                          "caption",        "caption.inactive",
                          "caption.text",   "caption.text.inactive",
                          "button.face",    "button.hot",
                          "button.pressed", "button.border",
                          "button.text",    "button.text.disabled",
                          "edit.face",      "edit.border",
                          "edit.text",      "edit.face.disabled",
                          "group.caption",  "group.caption.text",
                          "group.border",   "accent"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(description.count(key), 1u);
    const std::string& colour = description.at(key);
    // The length is settled first, so that reading character 0 is in range and the digit check
    // covers exactly six characters.
    ASSERT_EQ(colour.size(), 7u) << colour;
    EXPECT_EQ(colour[0], '#');
    EXPECT_EQ(colour.find_first_not_of("0123456789ABCDEF", 1), std::string::npos) << colour;
  }
  for (const char* metric : {"frame.width", "caption.height"}) {
    SCOPED_TRACE(metric);
    ASSERT_EQ(description.count(metric), 1u);
    // When no number can be read, stoi throws, which fails the test just as a value of zero or
    // less does.
    EXPECT_GT(std::stoi(description.at(metric)), 0);
  }

  ASSERT_NE(form->bsSkinMessage1, nullptr);
  EXPECT_EQ(form->bsSkinMessage1->LookSettings.at("SkinData"), "bsSkinData1");
  EXPECT_EQ(form->bsSkinMessage1->LookSettings.at("CtrlSkinData"), "bsSkinData1");
  EXPECT_EQ(form->bsSkinMessage1->LookSettings.at("ShowAgainFlag"), "False");
}

TEST_F(MainFormLayoutTest, HotKeyComponents_HoldEscapeAndF2) {
  ASSERT_NE(form->qethHotKey1, nullptr);
  ASSERT_NE(form->qethHotKey2, nullptr);
  EXPECT_EQ(form->qethHotKey1, form->FindComponent("qethHotKey1"));
  EXPECT_EQ(form->qethHotKey2, form->FindComponent("qethHotKey2"));
  // Virtual key codes: 27 is Escape and 113 is F2, one above F1 at 112.
  EXPECT_EQ(form->qethHotKey1->Key(), 27);
  EXPECT_EQ(form->qethHotKey2->Key(), 113);
  EXPECT_FALSE(form->qethHotKey1->Enabled());
}

// Loads the same layout with handlers that note their names, so that each
// event can be checked against the handler it is bound to.
TEST_F(MainFormLayoutTest, Events_AreBoundToTheHandlersOfTheirNames_AndNoOthers) {
  // Declared before noting and copy, whose functions hold references to both containers, so that
  // these outlive them.
  std::vector<std::string> called;
  std::map<std::string, TComponent*> made;
  // A separate set of bindings: replacing its functions keeps the published names but touches
  // neither form nor its members.
  LayoutBindings noting = form->Published();
  for (auto& field : noting.fields) {
    // Accepts a component of any class by returning true and stores it by name, so the second load
    // does not overwrite the members of form. The name is copied into the lambda.
    field.second = [&made, name = field.first](TComponent* component) {
      made[name] = component;
      return true;
    };
  }
  for (auto& handler : noting.notifyHandlers) {
    handler.second = [&called, name = handler.first](TComponent*) { called.push_back(name); };
  }
  // Mouse handlers have their own map and signature, but note their names in the same list, so the
  // two kinds can be compared alike.
  for (auto& handler : noting.mouseHandlers) {
    handler.second = [&called, name = handler.first](TComponent*, TMouseButton, TShiftState, int,
                                                     int) { called.push_back(name); };
  }
  // A plain TForm is enough, as members and handlers all come from noting. The real FormCreate
  // does not run for it.
  TForm copy(nullptr);
  LoadLayout(copy, backend::LayoutResource("TFORM1"), noting);
  // Exact equality also shows that filling the memo and setting the radio items raised no change
  // or click during the load.
  EXPECT_EQ(called, (std::vector<std::string>{"FormCreate"})) << "OnCreate, once, at the end";

  // Empties the list, performs one action and returns a copy of what it raised. A comparison with
  // one name therefore fails if a second handler runs.
  auto raised = [&called](const std::function<void()>& raise) {
    called.clear();
    raise();
    return called;
  };
  using Names = std::vector<std::string>;
  // A name the layout did not make causes at to throw. The casts are unchecked, so each type has
  // to match the class stored in the layout.
  auto& button1 = static_cast<TbsSkinButton&>(*made.at("Button1"));
  auto& button2 = static_cast<TbsSkinButton&>(*made.at("Button2"));
  auto& generate = static_cast<TbsSkinButton&>(*made.at("bsSkinButton1"));
  auto& check = static_cast<TbsSkinCheckRadioBox&>(*made.at("PCheck1"));
  auto& autostop = static_cast<TbsSkinRadioGroup&>(*made.at("autostopBox"));
  auto& buttonGroup = static_cast<TbsSkinRadioGroup&>(*made.at("RadioGroup1"));
  auto& memo = static_cast<TbsSkinMemo2&>(*made.at("memoIntervals"));
  auto& label6 = static_cast<TLabel&>(*made.at("Label6"));
  auto& escape = static_cast<TqethHotKey&>(*made.at("qethHotKey1"));
  auto& f2 = static_cast<TqethHotKey&>(*made.at("qethHotKey2"));

  // Button1 has a click and a mouse-down handler; a click must raise just the first, and a press
  // just the second.
  EXPECT_EQ(raised([&] { button1.UserClick(); }), Names{"Button1Click"});
  EXPECT_EQ(raised([&] { button1.UserMouseDown(TMouseButton::mbLeft, 0, 1, 1); }),
            Names{"Button1MouseDown"});
  EXPECT_EQ(raised([&] { button2.UserClick(); }), Names{"Button2Click"});
  EXPECT_EQ(raised([&] { generate.UserClick(); }), Names{"bsSkinButton1Click"});
  EXPECT_EQ(raised([&] { check.UserToggle(); }), Names{"PCheck1Click"});
  EXPECT_EQ(raised([&] { autostop.UserChoose(1); }), Names{"autostopBoxClick"});
  EXPECT_EQ(raised([&] { memo.UserEdit("1"); }), Names{"memoIntervalsChange"});
  EXPECT_EQ(raised([&] { label6.UserMouseDown(TMouseButton::mbRight, 0, 1, 1); }),
            Names{"Label6MouseDown"});
  // Calls the bound event directly, passing the component as sender, so no key press is involved.
  EXPECT_EQ(raised([&] { escape.OnHotKey()(&escape); }), Names{"qethHotKey1HotKey"});
  EXPECT_EQ(raised([&] { f2.OnHotKey()(&f2); }), Names{"qethHotKey2HotKey"});

  EXPECT_FALSE(buttonGroup.OnClick) << "RadioGroup1 has no handler";
  EXPECT_FALSE(button2.OnMouseDown);
  EXPECT_FALSE(generate.OnMouseDown);
  // The controls of ControlsTable except four: Button1 and Label6 have a mouse-down handler, and
  // Button2 and bsSkinButton1 are checked above.
  for (const char* name : {"Label1",
                           "Label2",
                           "Label3",
                           "Label4",
                           "Label5",
                           "Label7",
                           "Label8",
                           "Label9",
                           "Label10",
                           "Label11",
                           "edit1",
                           "edit2",
                           "click",
                           "edit3",
                           "minInterval",
                           "maxInterval",
                           "maxIntervals",
                           "autostopBox",
                           "RadioGroup1",
                           "PCheck1",
                           "memoIntervals",
                           "bsSkinScrollBar1",
                           "Panel1",
                           "Panel2",
                           "RandomIntervalsBox"}) {
    EXPECT_FALSE(static_cast<TControl*>(made.at(name))->OnMouseDown) << name;
  }
}

}  // namespace
