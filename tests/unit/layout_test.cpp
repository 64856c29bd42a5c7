/*
 * Feeds short layout texts to LoadLayout and checks what it creates, writes and calls. Most tests
 * store TProbe components, whose property writers append to the journal of the TTestForm that owns
 * them, so comparing the journal checks the order of steps along with the values. Members and
 * handlers are bound by name in a LayoutBindings, which has to be filled before the load, and the
 * probe class has to be registered by then too. The last test turns to bad texts and looks for the
 * place and the cause in the message of the ELayoutError.
 */
#include "layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TProbe;

// The form of these tests: it keeps the journal that its probes write.
class TTestForm : public TForm {
 public:
  TTestForm() : TForm(nullptr) {}
  void Loaded() override { journal.push_back("Loaded " + Name()); }

  // Shared by the create function, the writers, the Loaded calls and the fixture's handlers, so
  // entries stand in the order in which the steps ran.
  std::vector<std::string> journal;
  TProbe* A = nullptr;
  TProbe* B = nullptr;
  TProbe* C = nullptr;
};

// A class of the test's own: it notes each write, with the parent it has
// at that moment, and its Loaded call.
class TProbe : public TControl {
 public:
  using TControl::TControl;
  void Loaded() override {
    // The link suffix appears only if Link was set by then, which is how a test sees that
    // references are resolved ahead of Loaded.
    Note("Loaded " + Name() + (Link != nullptr ? " link=" + Link->Name() : ""));
  }
  void Note(const std::string& entry) {
    // Goes by owner, not parent: a probe nested in another still reaches the form's journal. The
    // cast is unchecked, so a TProbe must be owned by a TTestForm.
    static_cast<TTestForm*>(Owner())->journal.push_back(entry);
  }

  TProbe* Link = nullptr;
  TNotifyEvent OnPing;
};

// Builds a writer that turns the value into text through show and records it. Property and show
// are captured by copy, since the writer is called after this function has returned. For Tag = 2
// on B inside A the entry is "B.Tag=2 in A".
PropertyWriter Noting(const std::string& property, std::string (*show)(const LayoutValue&)) {
  return [property, show](TComponent& component, const LayoutValue& value, const LayoutBindings&) {
    auto& probe = static_cast<TProbe&>(component);
    // Read at the time of the write, so the entry proves the parent was set before the property; a
    // component without one gives "none".
    std::string parent = probe.Parent() != nullptr ? probe.Parent()->Name() : "none";
    probe.Note(probe.Name() + "." + property + "=" + show(value) + " in " + parent);
  };
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (const std::string& item : items) {
    // The separator goes in once joined holds characters: one, twomore and an empty item with "|"
    // give "one|twomore|", so an empty last item still shows.
    joined += (joined.empty() ? "" : separator) + item;
  }
  return joined;
}

ComponentClass ProbeClass() {
  ComponentClass probe;
  probe.name = "TProbe";
  probe.create = [](TComponent* owner) -> TComponent* {
    static_cast<TTestForm*>(owner)->journal.push_back("create");
    return new TProbe(owner);
  };
  probe.properties["Tag"] =
      Noting("Tag", [](const LayoutValue& v) { return std::to_string(v.AsInt()); });
  probe.properties["Text"] = Noting("Text", [](const LayoutValue& v) { return v.AsString(); });
  probe.properties["Names"] =
      Noting("Names", [](const LayoutValue& v) { return "[" + Joined(v.items, ",") + "]"; });
  probe.properties["Lines"] =
      Noting("Lines", [](const LayoutValue& v) { return "(" + Joined(v.items, "|") + ")"; });
  // The explicit std::string matters: a lambda that returns const char* does not convert to the
  // function pointer Noting takes.
  probe.properties["Flag"] =
      Noting("Flag", [](const LayoutValue& v) { return std::string(v.AsBool() ? "yes" : "no"); });
  probe.properties["Link"] = [](TComponent& component, const LayoutValue& value,
                                const LayoutBindings&) {
    auto& probe = static_cast<TProbe&>(component);
    // Searches the components owned by the form, so the target has to exist already. A component
    // that is no TProbe leaves Link null.
    probe.Link = dynamic_cast<TProbe*>(probe.Owner()->FindComponent(value.AsIdent()));
    probe.Note(probe.Name() + ".Link=" + value.text);
  };
  probe.properties["OnPing"] = [](TComponent& component, const LayoutValue& value,
                                  const LayoutBindings& bindings) {
    static_cast<TProbe&>(component).OnPing = NotifyHandler(value, bindings);
  };
  return probe;
}

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    RegisterComponentClass(ProbeClass());
    bindings.notifyHandlers["FormCreate"] = [this](TComponent*) {
      form.journal.push_back("OnCreate");
    };
    bindings.notifyHandlers["Ping"] = [this](TComponent* sender) {
      form.journal.push_back("Ping " + sender->Name());
    };
  }

  // Declared before bindings, which refers to its members: destruction runs in reverse, so the
  // bindings go first.
  TTestForm form;
  LayoutBindings bindings;
};

// B's create comes after A's properties and before C's, so the loader finishes one component with
// its nested ones before the next. Loaded follows in creation order with the root first, once all
// three exist, and the root's OnCreate comes last although it is stored first.
TEST_F(LayoutTest, Load_CreatesAndWritesInStoredOrder_ThenLoadedEachOnce_ThenOnCreate) {
  bindings.Field("A", form.A);
  bindings.Field("B", form.B);
  bindings.Field("C", form.C);
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  OnCreate = FormCreate\n"
             "  object A: TProbe\n"
             "    Tag = 1\n"
             "    Text = 'first'\n"
             "    object B: TProbe\n"
             "      Tag = 2\n"
             "    end\n"
             "  end\n"
             "  object C: TProbe\n"
             "    Tag = 3\n"
             "  end\n"
             "end\n",
             bindings);

  EXPECT_EQ(form.journal,
            (std::vector<std::string>{"create", "A.Tag=1 in Form", "A.Text=first in Form", "create",
                                      "B.Tag=2 in A", "create", "C.Tag=3 in Form", "Loaded Form",
                                      "Loaded A", "Loaded B", "Loaded C", "OnCreate"}));
}

TEST_F(LayoutTest, Load_OwnsEverythingByRoot_ParentsToEnclosingControl_FillsMembers) {
  TbsSkinData* skinData = nullptr;
  bindings.Field("A", form.A);
  bindings.Field("B", form.B);
  bindings.Field("Skin", skinData);
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  object A: TProbe\n"
             "    object B: TProbe\n"
             "    end\n"
             "  end\n"
             "  object Skin: TbsSkinData\n"
             "  end\n"
             "end\n",
             bindings);

  EXPECT_EQ(form.Name(), "Form");
  ASSERT_NE(form.A, nullptr);
  ASSERT_NE(form.B, nullptr);
  ASSERT_NE(skinData, nullptr);
  EXPECT_EQ(form.A->Name(), "A");
  EXPECT_EQ(form.B->Name(), "B");
  EXPECT_EQ(skinData->Name(), "Skin");
  EXPECT_EQ(form.A->Owner(), &form);
  EXPECT_EQ(form.B->Owner(), &form);
  EXPECT_EQ(skinData->Owner(), &form);
  EXPECT_EQ(form.A->Parent(), &form);
  EXPECT_EQ(form.B->Parent(), form.A);
  // Skin is owned by the form but is missing from this list, and B is listed under A alone.
  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{form.A}));
  EXPECT_EQ(form.A->Controls(), (std::vector<TControl*>{form.B}));
}

TEST_F(LayoutTest, References_ToComponentsStoredLater_AreResolvedBeforeLoaded) {
  TbsSkinMemo2* memo = nullptr;
  TbsSkinScrollBar* bar = nullptr;
  TbsSkinData* skinData = nullptr;
  TbsCompressedStoredSkin* skin = nullptr;
  bindings.Field("A", form.A);
  bindings.Field("C", form.C);
  bindings.Field("Memo", memo);
  bindings.Field("Bar", bar);
  bindings.Field("Data", skinData);
  bindings.Field("Skin", skin);
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  object A: TProbe\n"
             "    Link = C\n"
             "    Tag = 1\n"
             "  end\n"
             "  object Memo: TbsSkinMemo2\n"
             "    SkinData = Data\n"
             "    VScrollBar = Bar\n"
             "  end\n"
             "  object Data: TbsSkinData\n"
             "    CompressedStoredSkin = Skin\n"
             "  end\n"
             "  object Bar: TbsSkinScrollBar\n"
             "  end\n"
             "  object C: TProbe\n"
             "  end\n"
             "  object Skin: TbsCompressedStoredSkin\n"
             "  end\n"
             "end\n",
             bindings);

  EXPECT_EQ(memo->VScrollBar, bar);
  // SkinData on a memo is kept as the written name, whereas VScrollBar above becomes a pointer.
  EXPECT_EQ(memo->LookSettings.at("SkinData"), "Data");
  EXPECT_EQ(skinData->CompressedStoredSkin, skin);
  EXPECT_EQ(form.A->Link, form.C);
  // A.Link is stored ahead of A.Tag but noted after it and after C's create: the reference waits
  // until its target exists. Both come before the first Loaded.
  EXPECT_EQ(form.journal,
            (std::vector<std::string>{"create", "A.Tag=1 in Form", "create", "A.Link=C",
                                      "Loaded Form", "Loaded A link=C", "Loaded C"}));
}

TEST_F(LayoutTest, MemoLines_EndWithCrLf_AndRaiseNoChangeWhileLoading) {
  TbsSkinMemo2* memo = nullptr;
  int changes = 0;
  bindings.Field("Memo", memo);
  bindings.notifyHandlers["MemoChange"] = [&changes](TComponent*) { ++changes; };
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  object Memo: TbsSkinMemo2\n"
             "    Lines.Strings = (\n"
             "      '100'\n"
             "      '200')\n"
             "    OnChange = MemoChange\n"
             "  end\n"
             "end\n",
             bindings);

  EXPECT_EQ(memo->Text(), "100\r\n200\r\n");
  EXPECT_EQ(changes, 0);
  // A change after the load has to count, or the zero above could just mean an unbound handler.
  memo->SetText("100");
  EXPECT_EQ(changes, 1) << "the stored OnChange is bound";
}

TEST_F(LayoutTest, Values_ReadEachStoredForm) {
  // In the stored text a doubled quote stands for one quote, # adds a character by its code, $
  // starts a hexadecimal number and + joins pieces, also across lines. So $0A is noted as 10, and
  // #233 comes out as the two UTF-8 bytes C3 A9.
  struct Case {
    const char* property;  // as stored, after "A: TProbe"
    const char* noted;
  } cases[] = {
      {"Tag = 42", "A.Tag=42 in Form"},
      {"Tag = -11", "A.Tag=-11 in Form"},
      {"Tag = $0A", "A.Tag=10 in Form"},
      {"Tag = -2147483648", "A.Tag=-2147483648 in Form"},
      {"Text = 'it''s'", "A.Text=it's in Form"},
      {"Text = 'a'#13#10'b'", "A.Text=a\r\nb in Form"},
      {"Text = 'joined ' +\n 'across lines'", "A.Text=joined across lines in Form"},
      {"Text = ''", "A.Text= in Form"},
      {"Text = 'caf'#233", "A.Text=caf\xC3\xA9 in Form"},
      {"Names = [biSystemMenu, biMinimize]", "A.Names=[biSystemMenu,biMinimize] in Form"},
      {"Names = []", "A.Names=[] in Form"},
      {"Lines = (\n 'one'\n 'two' + 'more'\n '')", "A.Lines=(one|twomore|) in Form"},
      {"Flag = True", "A.Flag=yes in Form"},
      {"Flag = False", "A.Flag=no in Form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    TTestForm probeForm;
    LayoutBindings probeBindings;
    probeBindings.Field("A", probeForm.A);
    LoadLayout(
        probeForm,
        std::string("object Form: TTestForm\n object A: TProbe\n") + c.property + "\n end\nend\n",
        probeBindings);
    // Entry 0 is "create" and entry 1 the write. The size is asserted first because indexing past
    // the end is undefined.
    ASSERT_GE(probeForm.journal.size(), 2u);
    EXPECT_EQ(probeForm.journal[1], c.noted);
  }
}

TEST_F(LayoutTest, LookSettings_AreStoredAsWritten) {
  TbsSkinEdit* edit = nullptr;
  TbsSkinGroupBox* group = nullptr;
  bindings.Field("Edit", edit);
  bindings.Field("Group", group);
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  object Edit: TbsSkinEdit\n"
             "    SkinDataName = 'edit'\n"
             "    UseSkinFont = True\n"
             "  end\n"
             "  object Group: TbsSkinGroupBox\n"
             "    BorderStyle = bvFrame\n"
             "    SkinDataName = 'groupbox'\n"
             "  end\n"
             "end\n",
             bindings);

  // Text loses its quotes, while True and bvFrame stay as spelled. Comparing whole maps also
  // proves that the load adds no settings the text does not hold.
  EXPECT_EQ(edit->LookSettings, (std::map<std::string, std::string>{{"SkinDataName", "edit"},
                                                                    {"UseSkinFont", "True"}}));
  EXPECT_EQ(group->LookSettings, (std::map<std::string, std::string>{
                                     {"BorderStyle", "bvFrame"}, {"SkinDataName", "groupbox"}}));
}

TEST_F(LayoutTest, Handlers_AreBoundByName) {
  bindings.Field("A", form.A);
  LoadLayout(form,
             "object Form: TTestForm\n"
             "  object A: TProbe\n"
             "    OnPing = Ping\n"
             "  end\n"
             "end\n",
             bindings);
  ASSERT_TRUE(form.A->OnPing);
  form.A->OnPing(form.A);
  EXPECT_EQ(form.journal.back(), "Ping A");
}

TEST(LayoutErrors, BadLayout_RaisesLayoutErrorNamingWhatAndWhere) {
  RegisterComponentClass(ProbeClass());
  struct Case {
    const char* name;
    const char* body;  // what follows "object Form: TTestForm" on line 1
    std::vector<const char*> mentioned;
  } cases[] = {
      {"unknown class", "object A: TNope\nend\nend\n", {"line 2", "TNope"}},
      {"unknown property",
       "object A: TProbe\n Nope = 1\nend\nend\n",
       {"line 3", "A", "TProbe", "Nope"}},
      {"look setting the class does not list",
       "object A: TProbe\nend\nobject E: TbsSkinEdit\n Flat = True\nend\nend\n",
       {"line 5", "E", "TbsSkinEdit", "Flat"}},
      {"unknown handler",
       "object A: TProbe\n OnPing = NoSuchHandler\nend\nend\n",
       {"line 3", "A.OnPing", "NoSuchHandler"}},
      {"text where a number belongs",
       "object A: TProbe\n Tag = 'x'\nend\nend\n",
       {"line 3", "A.Tag", "number"}},
      {"number beyond 32 bits",
       "object A: TProbe\n Tag = 2147483648\nend\nend\n",
       {"line 3", "A.Tag", "range"}},
      {"name where True or False belongs",
       "object A: TProbe\n Flag = Yes\nend\nend\n",
       {"line 3", "A.Flag", "True or False"}},
      {"unknown enumeration value",
       "object A: TProbe\nend\nobject L: TLabel\n Alignment = taMiddle\nend\nend\n",
       {"line 5", "L.Alignment", "taMiddle"}},
      {"malformed value", "object A: TProbe\n Tag = ]\nend\nend\n", {"line 3", "value"}},
      {"text not closed", "object A: TProbe\n Text = 'open\nend\nend\n", {"line 3", "quote"}},
      {"missing end", "object A: TProbe\n Tag = 1\nend\n", {"line 5", "'end'", "Form"}},
      {"end without object", "object A: TProbe\nend\nend\nend\n", {"line 5", "after the end"}},
      {"property after a nested object",
       "object A: TProbe\nend\n Caption = 'late'\nend\n",
       {"line 4", "Form", "before"}},
      {"component with no member",
       "object A: TProbe\nend\nobject D: TProbe\nend\nend\n",
       {"line 4", "D", "member"}},
      {"component of a class its member does not take",
       "object A: TLabel\nend\nend\n",
       {"line 2", "A", "TLabel", "does not fit"}},
      {"member with no component",
       "object A: TProbe\nend\nobject E: TbsSkinEdit\nend\nobject L: TLabel\nend\nend\n",
       {"'M'", "member"}},
      {"name stored twice",
       "object A: TProbe\nend\nobject A: TProbe\nend\nend\n",
       {"line 4", "A", "twice"}},
      {"reference to no component",
       "object A: TProbe\nend\nobject M: TbsSkinMemo2\n VScrollBar = Nobody\nend\nend\n",
       {"line 5", "M.VScrollBar", "Nobody"}},
      {"reference to a component of another class",
       "object A: TProbe\nend\nobject M: TbsSkinMemo2\n VScrollBar = A\nend\nend\n",
       {"line 5", "M.VScrollBar", "'A'", "TbsSkinScrollBar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestForm form;
    // One pointer serves E, L and M, since the test does not look at it; as a TComponent it takes
    // a component of any class, whereas A takes just a TProbe.
    TComponent* other = nullptr;
    LayoutBindings bindings;
    bindings.Field("A", form.A);
    // Many cases leave some of these members without a component, so the expected error has to be
    // raised ahead of the one for an unfilled member. With Nobody as reference, E and L are
    // unfilled too, yet the message must name M.VScrollBar.
    for (const char* name : {"E", "L", "M"}) {
      bindings.Field(name, other);
    }
    bindings.notifyHandlers["Ping"] = [](TComponent*) {};
    try {
      LoadLayout(form, std::string("object Form: TTestForm\n") + c.body, bindings);
      ADD_FAILURE() << "loaded without an error";
    } catch (const ELayoutError& error) {
      std::string message = error.what();
      for (const char* part : c.mentioned) {
        EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
      }
    }
  }
}

}  // namespace
