// Layouts: a form and its components read from a text form file
// ("object Name: TClass", properties in stored order, "end").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls.h"
#include "sysutils.h"

// A layout that cannot be read: its line and what was wrong.
class ELayoutError : public Exception {
 public:
  using Exception::Exception;
};

// What the form class publishes to its layout: a member slot for each
// component name, and its handlers by name.
struct LayoutBindings {
  // Stores a created component into the form's member; false when the class
  // does not fit the member.
  std::map<std::string, std::function<bool(TComponent*)>> fields;
  std::map<std::string, TNotifyEvent> notifyHandlers;
  std::map<std::string, TMouseEvent> mouseHandlers;

  template <class T>
  void Field(const std::string& name, T*& slot) {
    fields[name] = [&slot](TComponent* component) {
      slot = dynamic_cast<T*>(component);
      return slot != nullptr;
    };
  }
};

// A stored property value: a number, a quoted text, an identifier (true,
// clBtnFace, FormCreate, ...), a set ([biSystemMenu, ...]) or a list of texts
// (Lines.Strings = ( ... )).
struct LayoutValue {
  enum class Kind { Number, String, Identifier, Set, List };
  Kind kind = Kind::Number;
  long long number = 0;
  std::string text;                // String and Identifier
  std::vector<std::string> items;  // Set and List
  int line = 0;                    // where it stands in the layout

  int AsInt() const;    // raises ELayoutError unless a 32-bit number
  bool AsBool() const;  // true / false
  const std::string& AsString() const;
  const std::string& AsIdent() const;
};

// Writes one stored property of a component, through the component's own
// writer. Raises ELayoutError on a value it cannot take.
using PropertyWriter = std::function<void(TComponent&, const LayoutValue&, const LayoutBindings&)>;

struct ComponentClass {
  std::string name;
  std::function<TComponent*(TComponent* owner)> create;
  std::map<std::string, PropertyWriter> properties;
};

// Makes a class known to the loader (the class library's own classes are
// known from the start).
void RegisterComponentClass(const ComponentClass& componentClass);

// The handler of the stored name; ELayoutError when the form has none.
TNotifyEvent NotifyHandler(const LayoutValue& value, const LayoutBindings& bindings);
TMouseEvent MouseHandler(const LayoutValue& value, const LayoutBindings& bindings);

// Reads `text` into `root`: creates each component in stored order, owned by
// `root` and parented to the enclosing object, sets its properties in stored
// order, binds its events by handler name, calls every component's Loaded
// once all are read, then raises the root's OnCreate. Raises ELayoutError.
void LoadLayout(TForm& root, const std::string& text, const LayoutBindings& bindings);
