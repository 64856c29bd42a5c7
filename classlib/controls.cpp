/*
 * Holds the state of the controls and moves changes in two directions. Setters called by the
 * program store a value and then Notify the widget, if one is attached, while the User* methods
 * take input, store it and raise the program's events. Parent links say which control contains
 * which and are separate from ownership, which decides deletion. A memo's text is one string, and
 * TStrings gives a view of it by lines.
 */
#include "controls.h"

#include <algorithm>

#include "backend.h"
#include "lines.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // Children go before this control's widget, so each child's window is gone
  // before its parent's.
  DestroyComponents();
  // Children still listed here belong to another owner and may outlive this control, so they lose
  // only their link to it.
  for (TControl* child : controls_)
    child->parent_ = nullptr;
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  widget_.reset();
}

void TControl::SetParent(TControl* parent) {
  if (parent_ == parent)
    return;
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr)
    parent_->controls_.push_back(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_)
    return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Aspect::Bounds);
}

void TControl::SetEnabled(bool value) {
  if (enabled_ == value)
    return;
  enabled_ = value;
  Notify(Aspect::Enabled);
}

void TControl::SetVisible(bool value) {
  if (visible_ == value)
    return;
  visible_ = value;
  Notify(Aspect::Visible);
}

void TControl::SetCaption(const std::string& value) {
  if (text_ == value)
    return;
  StoreText(value);
  Notify(Aspect::Text);
}

const TFont& TControl::Font() const {
  // The lookup climbs until it meets a control with a font of its own or one without a parent.
  if (parentFont_ && parent_ != nullptr)
    return parent_->Font();
  return font_;
}

TFont& TControl::EditFont() {
  if (parentFont_) {
    // The copy must come before the flag is cleared, as Font() would otherwise return the stale
    // font_ instead of the inherited one.
    font_ = Font();
    parentFont_ = false;
  }
  return font_;
}

void TControl::UserMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (enabled_ && OnMouseDown)
    OnMouseDown(this, button, shift, x, y);
}

void TControl::AttachWidget(std::unique_ptr<Widget> widget) {
  widget_ = std::move(widget);
}

void TControl::Notify(Aspect aspect) {
  if (widget_)
    widget_->Changed(aspect);
}

void TbsSkinButton::UserClick() {
  if (Enabled() && OnClick)
    OnClick(this);
}

void TbsSkinEdit::UserEdit(const std::string& text) {
  // The limit counts bytes. With MaxLength 5, "abcdefg" is stored as "abcde", and the widget is
  // told because it holds the longer text.
  if (MaxLength > 0 && static_cast<int>(text.size()) > MaxLength) {
    StoreText(text.substr(0, MaxLength));
    Notify(Aspect::Text);
    return;
  }
  StoreText(text);
}

void TbsSkinCheckRadioBox::SetChecked(bool value) {
  if (checked_ == value)
    return;
  checked_ = value;
  Notify(Aspect::Checked);
}

void TbsSkinCheckRadioBox::UserToggle() {
  if (!Enabled())
    return;
  // The state changes before the event, so the handler reads the new value.
  SetChecked(!checked_);
  if (OnClick)
    OnClick(this);
}

void TbsSkinRadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  Notify(Aspect::Items);
}

void TbsSkinRadioGroup::SetItemIndex(int value) {
  if (itemIndex_ == value)
    return;
  itemIndex_ = value;
  Notify(Aspect::ItemIndex);
}

void TbsSkinRadioGroup::UserChoose(int index) {
  if (!Enabled() || index == itemIndex_)
    return;
  // With three items, 0 to 2 pass and -1 or 3 is ignored. SetItemIndex has no such check, so the
  // program can set -1 for no choice.
  if (index < 0 || index >= static_cast<int>(items_.size()))
    return;
  SetItemIndex(index);
  if (OnClick)
    OnClick(this);
}

int TStrings::Count() const {
  return lines::Count(memo_.Text());
}

std::string TStrings::Strings(int index) const {
  // The split is kept until the memo's text version moves, so a loop over the lines splits the
  // text once. splitVersion_ starts at ~0u, unlike a new memo's version 0, so the first read does
  // split.
  if (splitVersion_ != memo_.TextVersion()) {
    split_ = lines::First(memo_.Text(), lines::Count(memo_.Text()));
    splitVersion_ = memo_.TextVersion();
  }
  if (index < 0 || index >= static_cast<int>(split_.size()))
    return "";
  return split_[index];
}

void TStrings::Add(const std::string& line) {
  memo_.AppendWithoutEvent(line + "\r\n");
}

// Emptying the list is a change of its text like any other, so the change
// event follows (a caption that counts the lines must not keep counting a
// list that is gone).
void TStrings::Clear() {
  // On an empty memo SetText returns early, so no event is raised.
  memo_.SetText("");
}

void TbsSkinMemo2::SetText(const std::string& value) {
  if (Text() == value)
    return;
  StoreText(value);
  Notify(Aspect::Text);
  // Raised last, when control and widget already agree, so the handler may read or set the text
  // again.
  if (OnChange)
    OnChange(this);
}

void TbsSkinMemo2::UserEdit(const std::string& text) {
  if (Text() == text)
    return;
  // No Notify here, since the new text came from the user's edit.
  StoreText(text);
  if (OnChange)
    OnChange(this);
}

void TbsSkinMemo2::AppendWithoutEvent(const std::string& line) {
  StoreText(Text() + line);
  Notify(Aspect::Text);
}

namespace {

// The search starts at the owner, not the component itself, and gives null when no form is found
// up the chain.
TForm* OwningForm(TComponent* component) {
  for (TComponent* owner = component->Owner(); owner != nullptr; owner = owner->Owner()) {
    if (auto* form = dynamic_cast<TForm*>(owner))
      return form;
  }
  return nullptr;
}

const char* DialogCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    case TMsgDlgType::mtCustom:
      break;
  }
  return "";
}

}  // namespace

int TbsSkinMessage::MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons,
                               int helpContext) {
  (void)buttons;      // OK is the only button the program asks for
  (void)helpContext;  // there is no help file
  // The destructor clears the flag on every way out, including an exception from the backend.
  struct Showing {
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
  } showing(showing_);
  backend::ShowMessageBox(OwningForm(this), text, DialogCaption(type));
  return mbOK;
}

TForm::TForm(TComponent* owner) : TControl(owner) {}

TForm::~TForm() = default;

void TForm::DoCreate() {
  if (OnCreate)
    OnCreate(this);
}

TbsBusinessSkinForm* TForm::SkinForm() const {
  // If the form owns several, the one created first is returned.
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* skinForm = dynamic_cast<TbsBusinessSkinForm*>(Components(i)))
      return skinForm;
  }
  return nullptr;
}

TbsCompressedStoredSkin* TForm::Skin() const {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* skin = dynamic_cast<TbsCompressedStoredSkin*>(Components(i)))
      return skin;
  }
  return nullptr;
}

void TForm::Close() {
  // Only marks the form. TApplication::Run checks the flag after each HandleMessage and then
  // leaves its loop; the form object stays alive until its owner deletes it.
  closed_ = true;
}
