// The class library's own classes as a layout names them, with the
// properties each accepts. Properties that only change the look are kept,
// as stored, in the component's LookSettings for the backend that draws it.
#include <initializer_list>

#include "layout.h"

namespace {

using Properties = std::map<std::string, PropertyWriter>;

// A writer for a property of class T (the table it sits in belongs to T or
// to a class derived from it).
template <class T, class Write>
PropertyWriter On(Write write) {
  // The bindings argument is dropped here, so a writer made through On sees the component and the
  // value but not the handlers. Notify and the OnMouseDown writer need them and build their own
  // lambda instead.
  return [write](TComponent& component, const LayoutValue& value, const LayoutBindings&) {
    // This cast is unchecked. It holds as long as the table is applied to components of the class
    // it was filled for; a T that the component does not derive from would be undefined behaviour.
    write(static_cast<T&>(component), value);
  };
}

// Writes the value, as `read` takes it, through a setter of the class.
template <class T, class Arg, class Read>
PropertyWriter Setter(void (T::*set)(Arg), Read read) {
  // The value is read before the setter is entered, so a value that read refuses raises with the
  // setter not called. T is deduced from the member pointer, so &TControl::SetLeft gives a writer
  // for TControl.
  return On<T>(
      [set, read](T& component, const LayoutValue& value) { (component.*set)(read(value)); });
}

// Writes the value, as `read` takes it, into a member of the class.
template <class T, class V, class Read>
PropertyWriter Member(V T::*member, Read read) {
  // Assigns the data member directly, with no setter in between. A property whose change has to
  // trigger other work belongs with Setter instead.
  return On<T>(
      [member, read](T& component, const LayoutValue& value) { component.*member = read(value); });
}

// Writes a part of the control's own font.
template <class V, class Read>
PropertyWriter FontPart(V TFont::*part, Read read) {
  return On<TControl>([part, read](TControl& control, const LayoutValue& value) {
    control.EditFont().*part = read(value);
  });
}

template <class T>
PropertyWriter Notify(TNotifyEvent T::*event) {
  // Resolves the stored handler name while loading, so a name the bindings do not hold raises
  // ELayoutError then and not when the event fires.
  return [event](TComponent& component, const LayoutValue& value, const LayoutBindings& bindings) {
    static_cast<T&>(component).*event = NotifyHandler(value, bindings);
  };
}

// A property whose only value this library supports.
PropertyWriter Only(const std::string& identifier) {
  // Checks the value and writes nothing to the component. The comparison is exact, case included:
  // Only("False") takes False and raises on True or false.
  return [identifier](TComponent&, const LayoutValue& value, const LayoutBindings&) {
    if (value.AsIdent() != identifier) {
      throw ELayoutError("only " + identifier + " is supported");
    }
  };
}

// Readers: what a property's value means.
int Int(const LayoutValue& value) {
  return value.AsInt();
}
bool Bool(const LayoutValue& value) {
  return value.AsBool();
}
std::string Text(const LayoutValue& value) {
  return value.AsString();
}

std::vector<std::string> Elements(const LayoutValue& value, LayoutValue::Kind kind) {
  // Sets and lists share the items field, so the kind has to be checked before items is used;
  // otherwise [a, b] would pass where ( ... ) is required.
  if (value.kind != kind) {
    throw ELayoutError(kind == LayoutValue::Kind::Set ? "a set [...] expected"
                                                      : "a list ( ... ) expected");
  }
  return value.items;
}
std::vector<std::string> List(const LayoutValue& value) {
  return Elements(value, LayoutValue::Kind::List);
}

// One of the names.
template <class E>
std::function<E(const LayoutValue&)> OneOf(const std::map<std::string, E>& names) {
  // The table is captured by reference, not copied, so it must outlive every writer built from it.
  // The callers pass the constant tables below, which last as long as the program.
  return [&names](const LayoutValue& value) {
    auto found = names.find(value.AsIdent());
    if (found == names.end()) {
      throw ELayoutError("unknown value '" + value.text + "'");
    }
    return found->second;
  };
}

// A number, or one of the names for one (clBtnFace, DEFAULT_CHARSET, ...).
std::function<int(const LayoutValue&)> NumberOr(const std::map<std::string, int>& names) {
  return [&names](const LayoutValue& value) {
    // A number is taken as it stands and is not compared with the table: Color = 255 gives 255,
    // while Color = clBtnFace goes through the lookup and an unknown name raises.
    if (value.kind == LayoutValue::Kind::Number) {
      return value.AsInt();
    }
    return OneOf(names)(value);
  };
}

const std::map<std::string, int> kColors = {
    {"clBtnFace", clBtnFace},       {"clBtnText", clBtnText}, {"clBtnShadow", clBtnShadow},
    {"clWindowText", clWindowText}, {"clWindow", clWindow},   {"clBlack", clBlack},
};
const std::map<std::string, int> kCharsets = {
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
};
const std::map<std::string, int> kCursors = {{"crDefault", crDefault},
                                             {"crHandPoint", crHandPoint}};
const std::map<std::string, TAlign> kAligns = {
    {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
    {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient},
};
const std::map<std::string, TAlignment> kAlignments = {
    {"taLeftJustify", TAlignment::taLeftJustify},
    {"taRightJustify", TAlignment::taRightJustify},
    {"taCenter", TAlignment::taCenter},
};
const std::map<std::string, TPanel::TBevel> kBevels = {
    {"bvNone", TPanel::TBevel::bvNone},
    {"bvRaised", TPanel::TBevel::bvRaised},
    {"bvLowered", TPanel::TBevel::bvLowered},
};
// State and Checked end in the same bool setter, so there are two states here; a third one, such
// as cbGrayed, raises as an unknown value.
const std::map<std::string, bool> kCheckStates = {{"cbUnchecked", false}, {"cbChecked", true}};
const std::map<std::string, bool> kBorderStyles = {
    {"bsToolWindow", true},
    {"bsSingle", false},
    {"bsSizeable", false},
    {"bsDialog", false},
};

// Turns a style set into one bool: [] gives false, [fsBold] gives true, and [fsBold, fsItalic]
// raises at the second element because the result has room for nothing but bold.
bool Bold(const LayoutValue& value) {
  bool bold = false;
  for (const std::string& style : Elements(value, LayoutValue::Kind::Set)) {
    if (style != "fsBold") {
      throw ELayoutError("unsupported font style '" + style + "'");
    }
    bold = true;
  }
  return bold;
}

// A look setting as stored: the number, text or name; a set as "[a, b]".
std::string Raw(const LayoutValue& value) {
  switch (value.kind) {
    case LayoutValue::Kind::Number:
      return std::to_string(value.number);
    case LayoutValue::Kind::String:
    case LayoutValue::Kind::Identifier:
      return value.text;
    case LayoutValue::Kind::Set: {
      std::string raw = "[";
      for (const std::string& item : value.items) {
        // raw starts as "[", so a size above 1 means an element is already in it and a comma is
        // due. For items a and b it grows from "[" to "[a" to "[a, b"; an empty set comes out as
        // "[]".
        raw += (raw.size() > 1 ? ", " : "") + item;
      }
      return raw + "]";
    }
    case LayoutValue::Kind::List:
      break;
  }
  throw ELayoutError("a single value expected, found a list");
}

// Apart from refusing a list the value is not checked, so a misspelt look value is stored as it
// is. Assignment through [] replaces a writer already under that name, so a name given here must
// not also need a real writer in the same table.
template <class T>
void AddLook(Properties& properties, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    properties[name] = On<T>([key = std::string(name)](T& component, const LayoutValue& value) {
      component.LookSettings[key] = Raw(value);
    });
  }
}

// The component that `value` names, of class Target: the layout's
// components are all owned by its root.
template <class Target>
Target& Referenced(TComponent& component, const LayoutValue& value, const char* targetClass) {
  const std::string& name = value.AsIdent();
  // The search runs at the moment the property is written, so the target must already belong to
  // the same owner by then; there is no second try here. A component without an owner takes the
  // same path as a name that is not found, and raises.
  TComponent* found = component.Owner() ? component.Owner()->FindComponent(name) : nullptr;
  if (found == nullptr) {
    throw ELayoutError("no component named '" + name + "'");
  }
  auto* target = dynamic_cast<Target*>(found);
  if (target == nullptr) {
    throw ELayoutError("'" + name + "' is not a " + targetClass);
  }
  return *target;
}

// A reference to the skin store that only the look uses: kept by name.
template <class T>
void AddSkinDataReference(Properties& properties, const char* name) {
  properties[name] = On<T>([key = std::string(name)](T& component, const LayoutValue& value) {
    // Called for its checks alone; the reference it returns is dropped. A wrong name or a
    // component of another class thus raises before LookSettings is touched.
    Referenced<TbsSkinData>(component, value, "TbsSkinData");
    component.LookSettings[key] = value.text;
  });
}

// ---- Controls ----

void AddControl(Properties& p) {
  p["Left"] = Setter(&TControl::SetLeft, Int);
  p["Top"] = Setter(&TControl::SetTop, Int);
  p["Width"] = Setter(&TControl::SetWidth, Int);
  p["Height"] = Setter(&TControl::SetHeight, Int);
  p["Align"] = Setter(&TControl::SetAlign, OneOf(kAligns));
  p["Enabled"] = Setter(&TControl::SetEnabled, Bool);
  p["Visible"] = Setter(&TControl::SetVisible, Bool);
  p["Color"] = Setter(&TControl::SetColor, NumberOr(kColors));
  p["Cursor"] = Setter(&TControl::SetCursor, NumberOr(kCursors));
  p["ParentFont"] = Setter(&TControl::SetParentFont, Bool);
  p["OnMouseDown"] = [](TComponent& c, const LayoutValue& v, const LayoutBindings& b) {
    static_cast<TControl&>(c).OnMouseDown = MouseHandler(v, b);
  };
}

// A control that takes the keyboard focus.
void AddWindowed(Properties& p) {
  AddControl(p);
  p["TabOrder"] = Setter(&TControl::SetTabOrder, Int);
}

void AddCaption(Properties& p) {
  p["Caption"] = Setter(&TControl::SetCaption, Text);
}

// The font under `prefix`: "Font" for the class library's controls,
// "DefaultFont" (shown where the skin names none) for the skin pack's.
void AddFont(Properties& p, const std::string& prefix) {
  // The key is the dotted name as stored, for example "Font" + ".Height" is "Font.Height".
  // Whatever the prefix, the value goes into the font that EditFont returns, so a skin control's
  // DefaultFont.Height ends up in its own font's Height.
  p[prefix + ".Charset"] = FontPart(&TFont::Charset, NumberOr(kCharsets));
  p[prefix + ".Color"] = FontPart(&TFont::Color, NumberOr(kColors));
  p[prefix + ".Height"] = FontPart(&TFont::Height, Int);
  p[prefix + ".Name"] = FontPart(&TFont::Name, Text);
  p[prefix + ".Style"] = FontPart(&TFont::Bold, Bold);
}

// What every skin control has: its skin store and the skin element it draws.
void AddSkinned(Properties& p) {
  AddWindowed(p);
  AddSkinDataReference<TControl>(p, "SkinData");
  AddLook<TControl>(p, {
                           "SkinDataName",
                       });
}

// A skin control that shows text.
void AddSkinnedText(Properties& p) {
  // Must not be used for a control whose children inherit its Font, because the DefaultFont parts
  // are written into that font; AddGroupBox starts from AddSkinned for this reason.
  AddSkinned(p);
  AddFont(p, "DefaultFont");
  AddLook<TControl>(p, {
                           "UseSkinFont",
                       });
}

// Leaves properties empty for the caller to fill. T needs a constructor that takes the owner; the
// new object is handed back as a raw pointer and nothing here deletes it.
template <class T>
ComponentClass ClassOf(const char* name) {
  ComponentClass componentClass;
  componentClass.name = name;
  componentClass.create = [](TComponent* owner) -> TComponent* { return new T(owner); };
  return componentClass;
}

// Not built with ClassOf, so create stays empty. Calling an empty std::function throws
// std::bad_function_call, so this entry can supply properties but not make a form.
ComponentClass Form() {
  ComponentClass form;
  form.name = "TForm";  // the root only: the form itself is made by the program
  Properties& p = form.properties;
  AddControl(p);
  AddCaption(p);
  AddFont(p, "Font");
  p["ClientWidth"] = Setter(&TForm::SetClientWidth, Int);
  p["ClientHeight"] = Setter(&TForm::SetClientHeight, Int);
  p["BorderStyle"] = Member(&TForm::ToolWindow, OneOf(kBorderStyles));
  p["PixelsPerInch"] = Member(&TForm::PixelsPerInch, Int);
  p["TextHeight"] = Member(&TForm::TextHeight, Int);
  p["Scaled"] = Member(&TForm::Scaled, Bool);
  // OnCreate is always raised once the whole layout is read.
  p["OldCreateOrder"] = Only("False");
  p["Position"] = Only("poDesigned");
  p["OnCreate"] = Notify(&TForm::OnCreate);
  AddLook<TForm>(p, {
                        "BorderIcons",
                    });
  return form;
}

ComponentClass Label() {
  ComponentClass label = ClassOf<TLabel>("TLabel");
  Properties& p = label.properties;
  AddControl(p);
  AddCaption(p);
  AddFont(p, "Font");
  p["Alignment"] = Member(&TLabel::Alignment, OneOf(kAlignments));
  p["AutoSize"] = Member(&TLabel::AutoSize, Bool);
  return label;
}

ComponentClass Panel() {
  ComponentClass panel = ClassOf<TPanel>("TPanel");
  Properties& p = panel.properties;
  AddWindowed(p);
  AddCaption(p);
  AddFont(p, "Font");
  p["BevelOuter"] = Member(&TPanel::BevelOuter, OneOf(kBevels));
  AddLook<TPanel>(p, {
                         "Ctl3D",
                     });
  return panel;
}

ComponentClass SkinButton() {
  ComponentClass button = ClassOf<TbsSkinButton>("TbsSkinButton");
  Properties& p = button.properties;
  AddSkinnedText(p);
  AddCaption(p);
  p["OnClick"] = Notify(&TbsSkinButton::OnClick);
  AddLook<TbsSkinButton>(p, {
                                "RepeatMode",
                            });
  return button;
}

ComponentClass SkinEdit() {
  ComponentClass edit = ClassOf<TbsSkinEdit>("TbsSkinEdit");
  Properties& p = edit.properties;
  AddSkinnedText(p);
  p["Text"] = Setter(&TControl::SetText, Text);
  p["MaxLength"] = Member(&TbsSkinEdit::MaxLength, Int);
  return edit;
}

ComponentClass SkinCheckRadioBox() {
  ComponentClass box = ClassOf<TbsSkinCheckRadioBox>("TbsSkinCheckRadioBox");
  Properties& p = box.properties;
  AddSkinnedText(p);
  AddCaption(p);
  p["Checked"] = Setter(&TbsSkinCheckRadioBox::SetChecked, Bool);
  // Checked and State both call SetChecked, so when a layout stores both, the later one decides:
  // Checked = False followed by State = cbChecked ends with SetChecked(true).
  p["State"] = Setter(&TbsSkinCheckRadioBox::SetChecked, OneOf(kCheckStates));
  p["Radio"] = Only("False");  // a check box
  p["OnClick"] = Notify(&TbsSkinCheckRadioBox::OnClick);
  AddLook<TbsSkinCheckRadioBox>(p, {
                                       "Flat",
                                   });
  return box;
}

// The skin font (shown where the skin names none) of a component whose Font
// it cannot be, kept as look settings.
template <class T>
void AddSkinFontLook(Properties& p) {
  // Unlike in AddFont, these parts are not interpreted: DefaultFont.Height = -11 is kept as the
  // text "-11", and a Style set may hold names that Bold would refuse.
  AddLook<T>(p, {
                    "DefaultFont.Charset",
                    "DefaultFont.Color",
                    "DefaultFont.Height",
                    "DefaultFont.Name",
                    "DefaultFont.Style",
                    "UseSkinFont",
                });
}

// A group holds controls that inherit its Font, so its skin font (for its
// caption and items) is a look setting.
void AddGroupBox(Properties& p) {
  // Also fills the table of TbsSkinRadioGroup, whose components some writers below cast to
  // TbsSkinGroupBox; the radio group therefore has to stay derived from the group box.
  AddSkinned(p);
  AddCaption(p);
  p["DefaultCaptionHeight"] = Member(&TbsSkinGroupBox::DefaultCaptionHeight, Int);
  AddSkinFontLook<TbsSkinGroupBox>(p);
  AddLook<TbsSkinGroupBox>(p, {
                                  "BorderStyle",
                                  "CheckedMode",
                                  "RollUpMode",
                              });
}

ComponentClass SkinGroupBox() {
  ComponentClass group = ClassOf<TbsSkinGroupBox>("TbsSkinGroupBox");
  AddGroupBox(group.properties);
  return group;
}

ComponentClass SkinRadioGroup() {
  ComponentClass group = ClassOf<TbsSkinRadioGroup>("TbsSkinRadioGroup");
  Properties& p = group.properties;
  AddGroupBox(p);
  p["Items.Strings"] = Setter(&TbsSkinRadioGroup::SetItems, List);
  p["ItemIndex"] = Setter(&TbsSkinRadioGroup::SetItemIndex, Int);
  p["OnClick"] = Notify(&TbsSkinRadioGroup::OnClick);
  AddLook<TbsSkinRadioGroup>(p, {
                                    "ButtonSkinDataName",
                                });
  return group;
}

ComponentClass SkinMemo() {
  ComponentClass memo = ClassOf<TbsSkinMemo2>("TbsSkinMemo2");
  Properties& p = memo.properties;
  AddSkinnedText(p);
  // Added line by line: each ends with CR LF, and no change event is raised.
  p["Lines.Strings"] = On<TbsSkinMemo2>([](TbsSkinMemo2& memo, const LayoutValue& value) {
    // List raises on any other kind before the first Add, so a wrong value leaves the memo's lines
    // unchanged. Lines are appended, not replaced: whatever the memo already held stays in front.
    for (const std::string& line : List(value)) {
      memo.Lines().Add(line);
    }
  });
  p["VScrollBar"] = On<TbsSkinMemo2>([](TbsSkinMemo2& memo, const LayoutValue& value) {
    // Kept as a real pointer, where AddSkinDataReference keeps a name. The memo is given no
    // ownership here; the scroll bar belongs to the layout's root like the memo itself.
    memo.VScrollBar = &Referenced<TbsSkinScrollBar>(memo, value, "TbsSkinScrollBar");
  });
  p["OnChange"] = Notify(&TbsSkinMemo2::OnChange);
  AddLook<TbsSkinMemo2>(p, {
                               "ScrollBars",
                           });
  return memo;
}

ComponentClass SkinScrollBar() {
  ComponentClass bar = ClassOf<TbsSkinScrollBar>("TbsSkinScrollBar");
  Properties& p = bar.properties;
  AddSkinned(p);
  AddLook<TbsSkinScrollBar>(p, {
                                   "Kind",
                                   "SmallChange",
                                   "LargeChange",
                                   "CanFocused",
                               });
  return bar;
}

// ---- Components that are not controls ----

void SetCaptionButtons(TbsBusinessSkinForm& skinForm, const LayoutValue& value) {
  // Cleared first so that the stored set decides all three flags: [biSystemMenu] leaves the other
  // two off and [] turns off all three. When the property is not stored this function does not run
  // and the component's initial values stand.
  skinForm.SystemMenuButton = skinForm.MinimizeButton = skinForm.RollUpButton = false;
  for (const std::string& icon : Elements(value, LayoutValue::Kind::Set)) {
    if (icon == "biSystemMenu") {
      skinForm.SystemMenuButton = true;
    } else if (icon == "biMinimize") {
      skinForm.MinimizeButton = true;
    } else if (icon == "biRollUp") {
      skinForm.RollUpButton = true;
    } else {
      throw ELayoutError("unsupported caption button '" + icon + "'");
    }
  }
}

ComponentClass BusinessSkinForm() {
  ComponentClass skinForm = ClassOf<TbsBusinessSkinForm>("TbsBusinessSkinForm");
  Properties& p = skinForm.properties;
  p["BorderIcons"] = On<TbsBusinessSkinForm>(SetCaptionButtons);
  p["ShowIcon"] = Member(&TbsBusinessSkinForm::ShowIcon, Bool);
  // The class is passed as T because this component is not a TControl; the TControl version used
  // by AddSkinned would cast it to an unrelated type.
  AddSkinDataReference<TbsBusinessSkinForm>(p, "SkinData");
  AddLook<TbsBusinessSkinForm>(p, {
                                      "UseDefaultSysMenu",
                                      "DisableSystemMenu",
                                      "AlphaBlend",
                                      "Magnetic",
                                      "AlwaysShowInTray",
                                      "AlwaysMinimizeToTray",
                                      "CaptionFont.Charset",
                                      "CaptionFont.Color",
                                      "CaptionFont.Height",
                                      "CaptionFont.Name",
                                      "CaptionFont.Style",
                                      "InactiveCaptionFont.Color",
                                  });
  return skinForm;
}

ComponentClass SkinData() {
  ComponentClass data = ClassOf<TbsSkinData>("TbsSkinData");
  Properties& p = data.properties;
  p["CompressedStoredSkin"] = On<TbsSkinData>([](TbsSkinData& skinData, const LayoutValue& value) {
    // The pointer is stored, not the name, so the skin object must outlive its use through this
    // component; both have the same owner.
    skinData.CompressedStoredSkin =
        &Referenced<TbsCompressedStoredSkin>(skinData, value, "TbsCompressedStoredSkin");
  });
  AddLook<TbsSkinData>(p, {
                              "SkinIndex",
                              "SkinnableForm",
                              "EnableSkinEffects",
                              "ShowButtonGlowFrames",
                              "ShowCaptionButtonGlowFrames",
                              "ShowLayeredBorders",
                              "AeroBlurEnabled",
                              "AnimationForAllWindows",
                          });
  return data;
}

// Our skin is a list of key=value lines in place of the pack's packed data.
void SetDescription(TbsCompressedStoredSkin& skin, const LayoutValue& value) {
  for (const std::string& line : List(value)) {
    // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives key "a"
    // and value "b=c". "a=" gives an empty value, while "=b" and a line with no equals sign raise.
    // Spaces are kept on both sides.
    size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw ELayoutError("'" + line + "' is not a key=value line");
    }
    skin.Description[line.substr(0, equals)] = line.substr(equals + 1);
  }
}

ComponentClass CompressedStoredSkin() {
  ComponentClass skin = ClassOf<TbsCompressedStoredSkin>("TbsCompressedStoredSkin");
  Properties& p = skin.properties;
  p["Description.Strings"] = On<TbsCompressedStoredSkin>(SetDescription);
  AddLook<TbsCompressedStoredSkin>(p, {
                                          "CompressedFileName",
                                      });
  return skin;
}

ComponentClass SkinMessage() {
  ComponentClass message = ClassOf<TbsSkinMessage>("TbsSkinMessage");
  Properties& p = message.properties;
  AddSkinDataReference<TbsSkinMessage>(p, "SkinData");
  AddSkinDataReference<TbsSkinMessage>(p, "CtrlSkinData");
  AddSkinFontLook<TbsSkinMessage>(p);
  AddLook<TbsSkinMessage>(p, {
                                 "ButtonSkinDataName",
                                 "MessageLabelSkinDataName",
                                 "ShowAgainFlag",
                                 "AlphaBlend",
                             });
  return message;
}

}  // namespace

// Builds fresh descriptions on every call. A class function above has no effect until it is listed
// here. The copies are independent, though their writers still refer to the constant tables of
// this file, which must be constructed before a writer runs.
std::vector<ComponentClass> ClassLibraryClasses() {
  return {
      Form(),
      Label(),
      Panel(),
      SkinButton(),
      SkinEdit(),
      SkinCheckRadioBox(),
      SkinGroupBox(),
      SkinRadioGroup(),
      SkinMemo(),
      SkinScrollBar(),
      BusinessSkinForm(),
      SkinData(),
      CompressedStoredSkin(),
      SkinMessage(),
  };
}
