/*
 * Builds a form's components from a textual layout. LoadLayout works in two stages: Lexer and
 * Parser turn the whole text into a tree of ObjectNode, and only then does Loader create
 * components and write properties, so a syntax error surfaces before the form is touched. Loader
 * finds each class by name in a registry that supplies its create function and property writers.
 * The LayoutValue accessors and the handler lookups convert values and throw without a position;
 * Loader adds the line and the property.
 */
#include "layout.h"

#include <cctype>
#include <cstdint>
#include <set>

// The class library's own classes, from layout_classes.cpp.
std::vector<ComponentClass> ClassLibraryClasses();

namespace {

// Being noreturn lets functions such as Parser::Value end in a call to it without a return
// statement.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw ELayoutError("line " + std::to_string(line) + ": " + what);
}

std::string Describe(const LayoutValue& value) {
  switch (value.kind) {
    case LayoutValue::Kind::Number:
      return "the number " + std::to_string(value.number);
    case LayoutValue::Kind::String:
      return "the text '" + value.text + "'";
    case LayoutValue::Kind::Identifier:
      return "'" + value.text + "'";
    case LayoutValue::Kind::Set:
      return "a set";
    case LayoutValue::Kind::List:
      return "a list";
  }
  return "a value";
}

// Carries no line number, because a LayoutValue accessor does not know which property it serves;
// Loader::Write catches the error and puts the line, component and property in front.
[[noreturn]] void Expected(const std::string& what, const LayoutValue& value) {
  throw ELayoutError(what + " expected, found " + Describe(value));
}

}  // namespace

int LayoutValue::AsInt() const {
  if (kind != Kind::Number) {
    Expected("a whole number", *this);
  }
  // The lexer accepts larger numbers than an int holds, so the range is checked here. For example
  // $FFFFFFFF is read as 4294967295 and refused, not turned into -1.
  if (number < INT32_MIN || number > INT32_MAX) {
    throw ELayoutError("the number " + std::to_string(number) + " is out of range");
  }
  return static_cast<int>(number);
}

bool LayoutValue::AsBool() const {
  // The spelling is matched exactly, so 'true' in lower case is refused, and so is a number.
  if (kind == Kind::Identifier && (text == "True" || text == "False")) {
    return text == "True";
  }
  Expected("True or False", *this);
}

const std::string& LayoutValue::AsString() const {
  if (kind != Kind::String) {
    Expected("a quoted text", *this);
  }
  return text;
}

const std::string& LayoutValue::AsIdent() const {
  if (kind != Kind::Identifier) {
    Expected("a name", *this);
  }
  return text;
}

namespace {

// The map is filled on first use, which lets RegisterComponentClass be called at any moment, even
// while other static objects are still being set up.
std::map<std::string, ComponentClass>& Classes() {
  static std::map<std::string, ComponentClass> classes = [] {
    std::map<std::string, ComponentClass> known;
    for (ComponentClass& componentClass : ClassLibraryClasses()) {
      known[componentClass.name] = componentClass;
    }
    return known;
  }();
  return classes;
}

// The result refers into the handler map of the bindings; the two callers below return a copy of
// it.
template <class Handler>
const Handler& FindHandler(const LayoutValue& value, const std::map<std::string, Handler>& handlers,
                           const char* kind) {
  const std::string& name = value.AsIdent();
  auto found = handlers.find(name);
  if (found == handlers.end()) {
    throw ELayoutError("the form has no " + std::string(kind) + " handler named '" + name + "'");
  }
  return found->second;
}

}  // namespace

void RegisterComponentClass(const ComponentClass& componentClass) {
  // A class registered under a name already present replaces the earlier one, including one from
  // the class library.
  Classes()[componentClass.name] = componentClass;
}

TNotifyEvent NotifyHandler(const LayoutValue& value, const LayoutBindings& bindings) {
  return FindHandler(value, bindings.notifyHandlers, "notify");
}

TMouseEvent MouseHandler(const LayoutValue& value, const LayoutBindings& bindings) {
  return FindHandler(value, bindings.mouseHandlers, "mouse");
}

namespace {

// ---- Reading the text into a tree ----

struct Token {
  enum class Kind { Name, Number, Text, Symbol, End };
  // A fresh token is the end marker; Lexer::Tokens relies on this when it appends one unchanged at
  // the end of the text.
  Kind kind = Kind::End;
  std::string text;  // a name, the characters of a text, or the symbol
  long long number = 0;
  int line = 0;
};

// Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82
// AC. The last branch does not check an upper limit; ReadText refuses codes above 0x10FFFF before
// calling.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Lexer {
 public:
  // Keeps only a reference, so the text must outlive the lexer. The parser reads all tokens inside
  // its constructor and keeps copies of them.
  explicit Lexer(const std::string& text) : text_(text) {}

  // The first character decides the kind of token. The result is never empty, since its last
  // element is the End token, and the parser depends on that to know where to stop.
  std::vector<Token> Tokens() {
    std::vector<Token> tokens;
    for (;;) {
      SkipBlanks();
      Token token;
      token.line = line_;
      if (AtEnd()) {
        tokens.push_back(token);
        return tokens;
      }
      char c = Peek();
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        token.kind = Token::Kind::Name;
        token.text = ReadName();
      } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '-') {
        token.kind = Token::Kind::Number;
        token.number = ReadNumber();
      } else if (c == '\'' || c == '#') {
        token.kind = Token::Kind::Text;
        token.text = ReadText();
      } else if (std::string("=:[](),+").find(c) != std::string::npos) {
        token.kind = Token::Kind::Symbol;
        token.text = std::string(1, c);
        ++pos_;
      } else {
        Fail(line_, std::string("unexpected character '") + c + "'");
      }
      tokens.push_back(token);
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Gives a zero character at the end of the text, which belongs to none of the character classes
  // tested, so the reading loops stop there without a check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipBlanks() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) {
      if (Peek() == '\n') {
        ++line_;
      }
      ++pos_;
    }
  }

  std::string ReadName() {
    size_t start = pos_;
    // A dot belongs to the name, so a dotted property name is one token and is looked up as a
    // whole.
    while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '.') {
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

  // Decimal digits, or hexadecimal ones behind "$".
  unsigned long long ReadDigits() {
    int base = 10;
    if (Peek() == '$') {
      base = 16;
      ++pos_;
    }
    unsigned long long value = 0;
    int digits = 0;
    for (;; ++digits, ++pos_) {
      int digit = DigitValue(Peek(), base);
      if (digit < 0) {
        break;
      }
      value = value * base + digit;
      // Checked after each digit, so the value entering the multiplication has at most 40 bits and
      // times 16 cannot overflow 64 bits. "$1F" runs through 1 and then 1 * 16 + 15 = 31.
      if (value > 0xFFFFFFFFFFull) {
        Fail(line_, "number too large");
      }
    }
    if (digits == 0) {
      Fail(line_, "digits expected");
    }
    return value;
  }

  static int DigitValue(char c, int base) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      return c - '0';
    }
    if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      // Folding to lower case makes both cases equal: 'F' gives 'f' - 'a' + 10 = 15.
      return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    }
    return -1;
  }

  long long ReadNumber() {
    // The sign comes before the base mark, so "-$10" is -16, and a minus without digits after it
    // fails in ReadDigits.
    bool negative = Peek() == '-';
    if (negative) {
      ++pos_;
    }
    long long value = static_cast<long long>(ReadDigits());
    return negative ? -value : value;
  }

  // Quoted parts ('' stands for one quote) and #code characters, written
  // side by side: 'one'#13#10'two'.
  std::string ReadText() {
    std::string text;
    for (;;) {
      if (Peek() == '\'') {
        ++pos_;
        for (;;) {
          if (AtEnd() || Peek() == '\n') {
            Fail(line_, "text not closed by a quote");
          }
          // A quote closes the part unless another follows directly: 'it''s' gives it's, and ''
          // alone gives an empty text. A line end inside the quotes is an error, so long texts are
          // continued with "+".
          char c = text_[pos_++];
          if (c != '\'') {
            text += c;
          } else if (Peek() == '\'') {
            text += '\'';
            ++pos_;
          } else {
            break;
          }
        }
      } else if (Peek() == '#') {
        ++pos_;
        // The code may be decimal or hexadecimal, and its digits end at the next quote or "#".
        // 'a'#66'c' gives aBc.
        unsigned long long code = ReadDigits();
        if (code > 0x10FFFF) {
          Fail(line_, "character code out of range");
        }
        AppendUtf8(text, static_cast<unsigned long>(code));
      } else {
        return text;
      }
    }
  }

  const std::string& text_;
  size_t pos_ = 0;
  int line_ = 1;
};

struct PropertyNode {
  std::string name;
  LayoutValue value;
  int line = 0;
};

struct ObjectNode {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<PropertyNode> properties;
  // Nested objects in the order of the text, which is also the order in which Loader creates them.
  std::vector<ObjectNode> children;
};

class Parser {
 public:
  // The whole text is split into tokens first, so a bad character near the end is reported before
  // a grammar error near the beginning.
  explicit Parser(const std::string& text) : tokens_(Lexer(text).Tokens()) {}

  ObjectNode Layout() {
    ObjectNode root = Object();
    if (Peek().kind != Token::Kind::End) {
      Fail(Peek().line, "text after the end of the layout");
    }
    return root;
  }

 private:
  const Token& Peek() const { return tokens_[pos_]; }
  // Stays on the End token once it is reached, so pos_ remains a valid index however often this is
  // called.
  const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

  bool IsName(const char* word) const {
    return Peek().kind == Token::Kind::Name && Peek().text == word;
  }
  bool IsSymbol(const char* symbol) const {
    return Peek().kind == Token::Kind::Symbol && Peek().text == symbol;
  }

  std::string ExpectName(const char* what) {
    if (Peek().kind != Token::Kind::Name) {
      Fail(Peek().line, std::string(what) + " expected");
    }
    return Take().text;
  }
  void ExpectSymbol(const char* symbol) {
    if (!IsSymbol(symbol)) {
      Fail(Peek().line, std::string("'") + symbol + "' expected");
    }
    Take();
  }

  // Calls itself for nested objects, each call consuming the text up to its own "end". The words
  // "object" and "end" are ordinary names to the lexer and get their meaning only here, in exactly
  // this spelling.
  ObjectNode Object() {
    if (!IsName("object")) {
      Fail(Peek().line, "'object' expected");
    }
    ObjectNode node;
    node.line = Take().line;
    node.name = ExpectName("a component name");
    ExpectSymbol(":");
    node.className = ExpectName("a class name");
    for (;;) {
      if (Peek().kind == Token::Kind::End) {
        // Names the object and the line where it began, since the end of the text says little
        // about which "end" is missing.
        Fail(Peek().line,
             "'end' of object " + node.name + " (line " + std::to_string(node.line) + ") expected");
      }
      if (IsName("end")) {
        Take();
        return node;
      }
      if (IsName("object")) {
        node.children.push_back(Object());
        continue;
      }
      if (!node.children.empty()) {
        Fail(Peek().line, "properties of " + node.name + " must come before its nested objects");
      }
      PropertyNode property;
      property.line = Peek().line;
      property.name = ExpectName("a property name, 'object' or 'end'");
      ExpectSymbol("=");
      property.value = Value();
      node.properties.push_back(property);
    }
  }

  // A text, or texts joined with "+" (a long text wrapped over lines).
  std::string JoinedText() {
    // The current token must be a text; both callers check that first.
    std::string text = Take().text;
    while (IsSymbol("+")) {
      Take();
      if (Peek().kind != Token::Kind::Text) {
        Fail(Peek().line, "a quoted text expected after '+'");
      }
      text += Take().text;
    }
    return text;
  }

  LayoutValue Value() {
    LayoutValue value;
    value.line = Peek().line;
    switch (Peek().kind) {
      case Token::Kind::Number:
        value.kind = LayoutValue::Kind::Number;
        value.number = Take().number;
        return value;
      case Token::Kind::Text:
        value.kind = LayoutValue::Kind::String;
        value.text = JoinedText();
        return value;
      case Token::Kind::Name:
        // True, enumeration names, event handlers and references to components look alike here.
        // Which one is meant is settled later, by the property's writer and the names that Loader
        // has collected.
        value.kind = LayoutValue::Kind::Identifier;
        value.text = Take().text;
        return value;
      default:
        break;
    }
    if (IsSymbol("[")) {
      Take();
      value.kind = LayoutValue::Kind::Set;
      while (!IsSymbol("]")) {
        // A comma is required before each element but the first, so [] is an empty set and [a,]
        // fails for want of a name after the comma.
        if (!value.items.empty()) {
          ExpectSymbol(",");
        }
        value.items.push_back(ExpectName("a set element"));
      }
      Take();
      return value;
    }
    if (IsSymbol("(")) {
      Take();
      value.kind = LayoutValue::Kind::List;
      while (!IsSymbol(")")) {
        if (Peek().kind != Token::Kind::Text) {
          Fail(Peek().line, "a quoted text or ')' expected");
        }
        // List items follow one another without commas, and "+" binds two texts into one item:
        // ('a' 'b'+'c') holds a and bc.
        value.items.push_back(JoinedText());
      }
      Take();
      return value;
    }
    Fail(Peek().line, "a value expected");
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

// ---- Making the components ----

class Loader {
 public:
  Loader(TForm& root, const LayoutBindings& bindings) : root_(root), bindings_(bindings) {}

  // The order matters: names are collected first, then components are made and plain values
  // written, then references, and the Loaded and DoCreate calls come last, when the properties are
  // in place.
  void Load(const ObjectNode& layout) {
    // Must come before the root's properties are written, because those may already refer to
    // components further down.
    CollectNames(layout);
    // The root is the program's own form, whatever class the layout names;
    // it takes the properties of TForm.
    root_.SetName(layout.name);
    WriteProperties(root_, layout, ClassOf("TForm", layout.line));
    for (const ObjectNode& child : layout.children) {
      Create(child, root_);
    }
    // References may name components stored after the one that holds them.
    for (const Deferred& reference : references_) {
      Write(*reference.component, *reference.node, *reference.property, *reference.writer);
    }
    // The counterpart of the member check in Create: together they demand that members and stored
    // components match one to one by name.
    for (const auto& field : bindings_.fields) {
      if (names_.count(field.first) == 0) {
        throw ELayoutError("no component stored for the form's member '" + field.first + "'");
      }
    }
    root_.Loaded();
    // Runs in order of creation, so an enclosing component is told before the ones nested in it.
    for (TComponent* component : read_) {
      component->Loaded();
    }
    root_.DoCreate();
  }

 private:
  // The pointers lead into the parsed tree and the class registry, so neither the tree nor the
  // registered classes may change while a load is under way.
  struct Deferred {
    TComponent* component;
    const ObjectNode* node;
    const PropertyNode* property;
    const PropertyWriter* writer;
  };

  void CollectNames(const ObjectNode& node) {
    for (const ObjectNode& child : node.children) {
      // Names must be unique in the whole layout, not just within one parent, since members and
      // references are found by name alone. The root's own name is not collected, so a value equal
      // to it is handed to its writer at once.
      if (!names_.insert(child.name).second) {
        Fail(child.line, "the name '" + child.name + "' is stored twice");
      }
      CollectNames(child);
    }
  }

  static const ComponentClass& ClassOf(const std::string& name, int line) {
    auto found = Classes().find(name);
    if (found == Classes().end()) {
      Fail(line, "unknown class '" + name + "'");
    }
    return found->second;
  }

  // Makes one component, links it to its parent and to the form's member, writes its properties
  // and then does the same for its children.
  void Create(const ObjectNode& node, TComponent& enclosing) {
    const ComponentClass& componentClass = ClassOf(node.className, node.line);
    // A class registered without a create function is accepted only as the outermost object.
    if (!componentClass.create) {
      Fail(node.line, "a " + node.className + " can only be the layout's root");
    }
    // The root is passed here at each depth of nesting; the enclosing object matters only for the
    // parent of a control.
    TComponent* component = componentClass.create(&root_);
    component->SetName(node.name);
    if (auto* control = dynamic_cast<TControl*>(component)) {
      // Only controls need an enclosing control; other components may be stored inside anything.
      auto* parent = dynamic_cast<TControl*>(&enclosing);
      if (parent == nullptr) {
        Fail(node.line, "control " + node.name + " must be stored inside a control");
      }
      control->SetParent(parent);
    }
    auto field = bindings_.fields.find(node.name);
    if (field == bindings_.fields.end()) {
      Fail(node.line, "the form has no member for component " + node.name);
    }
    // The member's function receives the component and answers false when it does not fit, for
    // instance when the layout's class differs from the member's type.
    if (!field->second(component)) {
      Fail(node.line,
           "component " + node.name + " (" + node.className + ") does not fit the form's member");
    }
    read_.push_back(component);
    WriteProperties(*component, node, componentClass);
    for (const ObjectNode& child : node.children) {
      Create(child, *component);
    }
  }

  void WriteProperties(TComponent& component, const ObjectNode& node,
                       const ComponentClass& componentClass) {
    for (const PropertyNode& property : node.properties) {
      auto writer = componentClass.properties.find(property.name);
      if (writer == componentClass.properties.end()) {
        Fail(property.line,
             node.name + " (" + node.className + ") has no property '" + property.name + "'");
      }
      // A value that names a stored component is a reference: it waits
      // until every component exists.
      if (property.value.kind == LayoutValue::Kind::Identifier &&
          names_.count(property.value.text) != 0) {
        // The same writer runs either way, and only the moment differs, so a plain value that
        // happens to share a component's name is still written, just later.
        references_.push_back({&component, &node, &property, &writer->second});
      } else {
        Write(component, node, property, writer->second);
      }
    }
  }

  void Write(TComponent& component, const ObjectNode& node, const PropertyNode& property,
             const PropertyWriter& writer) {
    try {
      writer(component, property.value, bindings_);
    } catch (const ELayoutError& error) {
      Fail(property.line, node.name + "." + property.name + ": " + error.what());
    }
  }

  TForm& root_;
  const LayoutBindings& bindings_;
  std::set<std::string> names_;
  std::vector<TComponent*> read_;
  std::vector<Deferred> references_;
};

}  // namespace

void LoadLayout(TForm& root, const std::string& text, const LayoutBindings& bindings) {
  // The tree and the loader are temporaries that live to the end of this statement, which keeps
  // the deferred references valid during Load. A text that does not parse throws before Load
  // starts and leaves the root as it was.
  Loader(root, bindings).Load(Parser(text).Layout());
}
