// The visual controls of the class library and the skin pack. Each control
// holds its own state; a backend widget shows it and reports the user's input
// back through the User* operations, which tests call to play the user.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component.h"

using TColor = std::int32_t;
// System colours, as the class library encodes them: 0x80000000 | COLOR_xxx.
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clBlack = 0x000000;

constexpr int DEFAULT_CHARSET = 1;
constexpr int EASTEUROPE_CHARSET = 238;

constexpr int crDefault = 0;
constexpr int crHandPoint = -21;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels; positive: cell height
  int Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  bool Bold = false;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;  // ssShift 1, ssAlt 2, ssCtrl 4, ssLeft 8, ssRight 16, ssMiddle 32
using TMouseEvent =
    std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// What of a control's state changed, for its widget.
enum class Aspect { Text, Enabled, Visible, Checked, ItemIndex, Bounds, Items };

// A control's presence on the screen, made by the backend.
class Widget {
 public:
  virtual ~Widget() = default;
  virtual void Changed(Aspect aspect) = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TControl* Parent() const { return parent_; }
  void SetParent(TControl* parent);
  // Children in the order they were given this parent.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { align_ = align; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);

  // Caption of labels, buttons, groups and the form; Text of edits and memos.
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& value);
  const std::string& Text() const { return text_; }
  // Changes whenever the text does.
  unsigned TextVersion() const { return textVersion_; }
  virtual void SetText(const std::string& value) { SetCaption(value); }

  // The control's own font, or its parent's while ParentFont holds.
  const TFont& Font() const;
  TFont& EditFont();  // takes a font of its own (a copy of the inherited one)
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value) { parentFont_ = value; }
  TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }
  int Cursor() const { return cursor_; }
  void SetCursor(int value) { cursor_ = value; }

  // Position among the parent's focusable children; -1 for controls that take
  // no focus (labels).
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int value) { tabOrder_ = value; }

  // Settings that change only the look (SkinDataName, Ctl3D, ...), as stored.
  std::map<std::string, std::string> LookSettings;

  TMouseEvent OnMouseDown;
  // A mouse button went down over the control; nothing while disabled.
  void UserMouseDown(TMouseButton button, TShiftState shift, int x, int y);

  Widget* GetWidget() const { return widget_.get(); }
  void AttachWidget(std::unique_ptr<Widget> widget);

 protected:
  void Notify(Aspect aspect);
  // Stores a text without telling the widget (the user typed it there).
  void StoreText(const std::string& value) {
    text_ = value;
    ++textVersion_;
  }

 private:
  TControl* parent_ = nullptr;
  std::vector<TControl*> controls_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool enabled_ = true;
  bool visible_ = true;
  std::string text_;
  unsigned textVersion_ = 0;
  bool parentFont_ = true;
  TFont font_;
  TColor color_ = clBtnFace;
  int cursor_ = crDefault;
  int tabOrder_ = -1;
  std::unique_ptr<Widget> widget_;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool AutoSize = true;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  enum class TBevel { bvNone, bvRaised, bvLowered };
  TBevel BevelOuter = TBevel::bvRaised;
};

class TbsSkinButton : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;
  // A click (mouse released over it, Enter, space); nothing while disabled.
  void UserClick();
};

class TbsSkinEdit : public TControl {
 public:
  using TControl::TControl;
  int MaxLength = 0;  // 0: no limit
  // The user changed the text; a text beyond MaxLength is cut.
  void UserEdit(const std::string& text);
};

class TbsSkinCheckRadioBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TNotifyEvent OnClick;
  // The user toggled the box: Checked then OnClick; nothing while disabled.
  void UserToggle();

 private:
  bool checked_ = false;
};

// A frame with a caption bar; base of the radio group.
class TbsSkinGroupBox : public TControl {
 public:
  using TControl::TControl;
  int DefaultCaptionHeight = 22;
};

class TbsSkinRadioGroup : public TbsSkinGroupBox {
 public:
  using TbsSkinGroupBox::TbsSkinGroupBox;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  TNotifyEvent OnClick;
  // The user chose item `index`: ItemIndex then OnClick, only when it differs
  // from the chosen one; nothing while disabled.
  void UserChoose(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class TbsSkinScrollBar : public TControl {
 public:
  using TControl::TControl;
};

class TbsSkinMemo2;

// The line list of a memo.
class TStrings {
 public:
  explicit TStrings(TbsSkinMemo2& memo) : memo_(memo) {}
  int Count() const;
  std::string Strings(int index) const;
  // Appends a line ended with CR LF, as a layout's lines are added.
  void Add(const std::string& line);
  void Clear();

 private:
  TbsSkinMemo2& memo_;
  // The lines as last split, so reading them one by one stays linear.
  mutable std::vector<std::string> split_;
  mutable unsigned splitVersion_ = ~0u;
};

class TbsSkinMemo2 : public TControl {
 public:
  explicit TbsSkinMemo2(TComponent* owner) : TControl(owner), lines_(*this) {}
  TStrings& Lines() { return lines_; }
  // Replaces the text and raises OnChange when it differs; the same text does
  // nothing.
  void SetText(const std::string& value) override;
  TbsSkinScrollBar* VScrollBar = nullptr;
  TNotifyEvent OnChange;
  // The user changed the text (typing, deleting, cutting, pasting, undoing).
  void UserEdit(const std::string& text);

 private:
  friend class TStrings;
  void AppendWithoutEvent(const std::string& line);
  TStrings lines_;
};

// The window frame drawn by the skin: which caption buttons it shows.
class TbsBusinessSkinForm : public TComponent {
 public:
  using TComponent::TComponent;
  bool SystemMenuButton = true, MinimizeButton = true, RollUpButton = false;
  bool ShowIcon = true;
  std::map<std::string, std::string> LookSettings;
};

// The skin: a description of colours and metrics kept with the layout.
class TbsCompressedStoredSkin : public TComponent {
 public:
  using TComponent::TComponent;
  std::map<std::string, std::string> Description;  // key -> value, as stored
  std::map<std::string, std::string> LookSettings;
};

class TbsSkinData : public TComponent {
 public:
  using TComponent::TComponent;
  TbsCompressedStoredSkin* CompressedStoredSkin = nullptr;
  std::map<std::string, std::string> LookSettings;
};

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbOK = 1 };

// The modal message box.
class TbsSkinMessage : public TComponent {
 public:
  using TComponent::TComponent;
  // Shows `text` modally, owned by the window that owns this component, and
  // returns once it is closed. Synchronous calls and hotkeys go on meanwhile.
  int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons, int helpContext);
  // Whether a box of this component is open.
  bool Showing() const { return showing_; }
  std::map<std::string, std::string> LookSettings;

 private:
  bool showing_ = false;
};

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }
  int PixelsPerInch = 96;
  int TextHeight = 13;
  bool Scaled = true;
  bool ToolWindow = false;

  TNotifyEvent OnCreate;
  void DoCreate();

  // The skin frame and skin that draw this form, when it has them.
  TbsBusinessSkinForm* SkinForm() const;
  TbsCompressedStoredSkin* Skin() const;

  // The user (close button, system menu) or the program closes the window.
  void Close();
  bool Closed() const { return closed_; }

 private:
  bool closed_ = false;
};
