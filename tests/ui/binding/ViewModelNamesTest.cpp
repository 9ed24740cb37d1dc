/*
 * Compares the names that view models raise in the game's source text with the names their field
 * tables list. A source scan collects the raises per class, while the type registry supplies live
 * models; typeid and the C++ ABI's type records join the two by yielding the simple names of a
 * model's class and its bases. NamesCheck gathers the problems over all models, and they are
 * reported once at the end. A planted view model with one unlisted name proves that the comparison
 * finds something, small source strings pin down what the scan can and cannot read, and the last
 * tests cover the check made at run time.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "devtools/preview/PreviewTypes.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/SceneTypes.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "support/EngineFixture.h"
#include "ui/binding/RaisedNames.h"
#include "ui/binding/ViewModelBase.h"

namespace {

// ---- A planted view model: lists one name, says one is for code, and
// raises a third that no template could bind. ----

class PlantedViewModel : public ViewModelBase {
  ENGINE_REFLECT(PlantedViewModel)
  int32_t Shown() const { return shown_; }
  // The plain form: a literal handed straight to the raise, for a name the table lists.
  void ChangeShown() { OnPropertyChanged("Shown"); }
  void ChangeHeard() {
    // The name reaches the call through a loop variable, so the scan has to read the braced list
    // to learn it.
    for (const char* name : {"Heard"}) OnPropertyChanged(name);
  }
  // The literal stands at this call while the raise is inside Announce, so the scan must follow
  // the argument into the helper. Fields() does not list the name; the two planted tests depend on
  // that.
  void ChangeHidden() { Announce(hidden_, "Hidden"); }

 private:
  void Announce(bool& field, const char* name) {
    // The field flips on each call and is not compared with an earlier value, so every call
    // raises.
    field = !field;
    OnPropertyChanged(name);
  }
  int32_t shown_ = 0;
  bool hidden_ = false;
};

const engine::FieldTable<PlantedViewModel>& PlantedViewModel::Fields() {
  using T = PlantedViewModel;
  // Built on the first call and kept for the whole run, so each call returns the same object. The
  // main test compares tables by address, which needs that.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("Shown", &T::Shown)
          .RaisedForCode("Heard", "a listener in code refreshes on it; nothing is shown");
  return table;
}

// ---- The check ----

// The class of `type` and every base of it, each by its simple name.
void ClassChain(const std::type_info& type, std::vector<std::string>& out) {
  std::string name = SimpleTypeName(type);
  // A base reached by two paths, as in a diamond, is kept once and its own bases are not walked
  // again.
  if (std::find(out.begin(), out.end(), name) != out.end()) return;
  out.push_back(std::move(name));
  // The ABI describes a class with a single, public, non-virtual base by the first record type and
  // other inheritance by the second. A class without bases matches neither cast, which ends the
  // recursion.
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    ClassChain(*single->__base_type, out);
  } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i) ClassChain(*multiple->__base_info[i].__base_type, out);
  }
}

// The order is depth first from the class itself, so front() is the most derived name, and
// NamesCheck::Check relies on it.
std::vector<std::string> ClassChain(const std::type_info& type) {
  std::vector<std::string> out;
  ClassChain(type, out);
  return out;
}

// One line per raise of `found` that `model`'s table does not list.
std::vector<std::string> Unlisted(const AViewModel& model, const raised_names::Found& found) {
  // A set, so the lines come out sorted and the same name raised at the same place is told once.
  std::set<std::string> lines;
  for (const raised_names::Raise& r : found.raises)
    if (!model.Lists(r.name))
      lines.insert(r.place.Text() + ": " + SimpleTypeName(typeid(model)) + " raises \"" + r.name +
                   "\", which its field table does not list");
  return {lines.begin(), lines.end()};
}

// The project's root: the resource folder's parent, else three folders up
// from this file.
std::filesystem::path SourceRoot() {
  // An empty variable counts as unset. With /w/res the root is /w.
  if (const char* resources = std::getenv("ISLES_RESOURCE_DIR"); resources != nullptr && *resources != '\0')
    return std::filesystem::absolute(resources).parent_path();
  // The first step drops the file name, the other three leave binding, ui and tests. A relative
  // __FILE__ is resolved against the working directory.
  return std::filesystem::absolute(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// A file that cannot be opened gives an empty string and no error, so a caller sees it as a source
// without raises.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's code: every folder a view model may live in.
const std::vector<std::string> kGameFolders = {"ui", "game", "screens", "services", "devtools", "app"};

// Raises the sources cannot name, each with the reason the name is still
// one the class lists.
struct KnownSite {
  // Has to equal the path the scan reports, relative to the root; it is not a suffix or a pattern.
  const char* file;
  // Looked for anywhere inside the scan's description of the place.
  const char* mention;
  // For the reader; no code uses it.
  const char* reason;
};
const KnownSite kKnownSites[] = {
    {"ui/frames/UIFrame.h", "ShowWith", "a frame announces \"Properties.\" and each field its properties table lists"},
};

bool IsKnown(const raised_names::Unresolved& u) {
  // File and mention must both match, so a different unreadable raise in a listed file is still
  // reported.
  for (const KnownSite& k : kKnownSites)
    if (u.place.file == k.file && u.what.find(k.mention) != std::string::npos) return true;
  return false;
}

// Checks each view model it is handed against the game's sources.
class NamesCheck {
 public:
  // The sources are read once, here; the later checks query that one scan.
  NamesCheck() { scan_.AddTree(SourceRoot(), kGameFolders); }

  void Check(const std::string& typeName, const AViewModel& model) {
    ++checked_;
    // typeid on the reference gives the dynamic type, so the chain starts at the concrete class
    // and not at AViewModel.
    const std::vector<std::string> chain = ClassChain(typeid(model));
    EXPECT_TRUE(scan_.Defines(chain.front())) << typeName << ": the sources do not name " << chain.front();
    // Bases count as covered too, so a raising base class needs no registered type of its own as
    // long as a checked model derives from it.
    covered_.insert(chain.begin(), chain.end());
    const raised_names::Found found = scan_.RaisedBy(chain);
    // Keyed by type and name: a raise in a shared base counts once for each type that inherits it,
    // while two raises of one name in the same type count once.
    for (const raised_names::Raise& r : found.raises) names_.insert(typeName + "." + r.name);
    for (std::string& line : Unlisted(model, found)) problems_.insert(std::move(line));
    for (const raised_names::Unresolved& u : found.unresolved)
      if (!IsKnown(u)) problems_.insert(u.place.Text() + ": " + typeName + ": " + u.what);
  }

  // Every problem, with the raises nothing checked: a class that raises
  // names though no checked type is one, or one the scan cannot read.
  std::set<std::string> Problems() const {
    // Works on a copy, so asking does not change the check. Ask after the last Check, since
    // classes not yet covered would be reported here as raising names nobody checks.
    std::set<std::string> all = problems_;
    for (const std::string& cls : scan_.RaisingClasses())
      if (!covered_.contains(cls)) all.insert(cls + " raises names, but no registered type is one");
    // These do not pass through IsKnown, so an entry in kKnownSites cannot silence them.
    for (const raised_names::Unresolved& u : scan_.Unread()) all.insert(u.place.Text() + ": " + u.what);
    return all;
  }
  int checked() const { return checked_; }
  // The distinct (type, name) pairs the sources raise.
  size_t names() const { return names_.size(); }

 private:
  raised_names::SourceScan scan_;
  std::set<std::string> problems_;
  std::set<std::string> covered_;
  std::set<std::string> names_;
  int checked_ = 0;
};

std::string Lines(const std::set<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

class ViewModelNamesTest : public testing_support::EngineTest {};

TEST_F(ViewModelNamesTest, EveryViewModelTheGameMakesRaisesOnlyNamesItsTableLists) {
  // Fatal, because with a wrong root the scan would have no sources and the failures after it
  // would mislead.
  ASSERT_TRUE(std::filesystem::is_directory(SourceRoot() / "ui")) << SourceRoot();
  NamesCheck check;

  engine::TypeRegistry registry;
  RegisterSceneTypes(registry);
  RegisterPreviewTypes(registry);
  engine::GameObject* holder = engine::GameObject::Create("holder");
  // Inactive: nothing wakes, so constructing needs no service.
  holder->SetActive(false);
  for (const std::string& typeName : registry.names()) {
    const engine::ComponentType* type = registry.Find(typeName);
    engine::GameObject* object = engine::GameObject::Create(typeName, holder);
    // Registered types that are not view models give null here and are skipped, without being
    // counted.
    const auto* model = dynamic_cast<const AViewModel*>(type->add(*object).component);
    if (model == nullptr) continue;
    // Compares addresses, not contents: an equal copy of the table would fail.
    EXPECT_EQ(&model->fieldTable(), type->fields) << typeName << " reads by another table than it registers";
    check.Check(typeName, *model);
  }
  // A floor that keeps the test from passing because the registry was empty or the cast stopped
  // matching.
  EXPECT_GT(check.checked(), 200);
  // Every name the sources raise, counted per type: a scan that stops
  // reading them finds far fewer.
  EXPECT_GT(check.names(), 1000u);
  // View models that code adds, which no file names.
  check.Check("SplashScreenViewModel", *holder->AddComponent<SplashScreenViewModel>());

  const std::set<std::string> problems = check.Problems();
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Lines(problems);
}

TEST_F(ViewModelNamesTest, ThePlantedViewModelsUnlistedNameIsFoundInItsSource) {
  // The scan reads the text of this very file, so the raises written in PlantedViewModel above are
  // the test's input and changing them changes the expected set.
  const std::filesystem::path file = SourceRoot() / "tests/ui/binding/ViewModelNamesTest.cpp";
  raised_names::SourceScan scan;
  scan.AddSource("tests/ui/binding/ViewModelNamesTest.cpp", ReadText(file));
  engine::GameObject* object = engine::GameObject::Create("planted");
  object->SetActive(false);
  const PlantedViewModel* model = object->AddComponent<PlantedViewModel>();

  const raised_names::Found found = scan.RaisedBy(ClassChain(typeid(*model)));
  std::set<std::string> names;
  for (const raised_names::Raise& r : found.raises) names.insert(r.name);
  // All three forms are read: the direct literal, the loop and the helper.
  EXPECT_EQ(names, (std::set<std::string>{"Shown", "Heard", "Hidden"}));
  EXPECT_TRUE(found.unresolved.empty());
  const std::vector<std::string> unlisted = Unlisted(*model, found);
  // Fatal, since the lines below index the first element.
  ASSERT_EQ(unlisted.size(), 1u);
  EXPECT_NE(unlisted[0].find("tests/ui/binding/ViewModelNamesTest.cpp:"), std::string::npos) << unlisted[0];
  EXPECT_NE(unlisted[0].find("PlantedViewModel raises \"Hidden\""), std::string::npos) << unlisted[0];
}

// Each way the game's code announces a name, read from a source alone; and
// each way the scan cannot read, which it must name with its line.
TEST(RaisedNamesScan, ReadsEveryFormOfAnnouncementAndNamesTheOnesItCannotRead) {
  struct Case {
    const char* what;
    const char* source;
    std::set<std::string> names;
    int unresolvedLine;  // 0: none
  };
  const Case cases[] = {
      {"a literal", "void Vm::A() { OnPropertyChanged(\"A\"); }", {"A"}, 0},
      {"a loop over literals",
       "void Vm::A() {\n  for (const char* n : {\"A\", \"B\"}) OnPropertyChanged(n);\n}",
       {"A", "B"},
       0},
      {"a local list",
       "void Vm::A() {\n  const char* names[] = {\"A\", \"B\"};\n  for (auto* n : names) OnPropertyChanged(n);\n}",
       {"A", "B"},
       0},
      {"a helper handed literals",
       "void Vm::Set(bool& f, bool v, const char* name) { f = v; OnPropertyChanged(name); }\n"
       "void Vm::A() { Set(a_, true, \"A\"); this->Set(b_, false, \"B\"); }",
       {"A", "B"},
       0},
      {"a helper handed a list",
       "void Vm::Announce(std::initializer_list<const char*> names) { for (auto* n : names) OnPropertyChanged(n); }\n"
       "void Vm::A() { Announce({\"A\", \"B\"}); }",
       {"A", "B"},
       0},
      {"a helper of a helper",
       "void Vm::Raise(const char* name) { OnPropertyChanged(name); }\n"
       "void Vm::Put(int v, const char* name) { v_ = v; Raise(name); }\n"
       "void Vm::A() { Put(1, \"A\"); }",
       {"A"},
       0},
      {"inline in the class body and in a lambda",
       "class Vm : public ViewModelBase {\n  void A() { OnPropertyChanged(\"A\"); }\n  Vm() : x_{1} {\n    f_ = [this] "
       "{ "
       "OnPropertyChanged(\"B\"); };\n  }\n};",
       {"A", "B"},
       0},
      {"a computed name", "void Vm::A(int n) {\n  OnPropertyChanged(\"Item\" + std::to_string(n));\n}", {}, 2},
      {"a raise on another object", "void Vm::A() {\n  other_->OnPropertyChanged(\"A\");\n}", {}, 2},
      {"a helper handed a variable",
       "void Vm::Raise(const char* name) { OnPropertyChanged(name); }\nvoid Vm::A() {\n  Raise(name_);\n}",
       {},
       3},
      {"a macro that raises", "#define RAISE(x) OnPropertyChanged(#x)\nvoid Vm::A() { }", {}, 1},
      {"a raise in a constructor's initialiser", "Vm::Vm() : cb_([this] {\n  OnPropertyChanged(\"A\"); }) {}", {}, 2},
  };
  for (const Case& c : cases) {
    // A new scan for each case, as they all define a class Vm and their raises would otherwise add
    // up.
    raised_names::SourceScan scan;
    scan.AddSource("vm.cpp", c.source);
    // Vm exists as text and has no type_info, so its chain is written by hand in the order
    // ClassChain would give.
    const raised_names::Found found = scan.RaisedBy({"Vm", "ViewModelBase", "AViewModel"});
    std::set<std::string> names;
    for (const raised_names::Raise& r : found.raises) names.insert(r.name);
    EXPECT_EQ(names, c.names) << c.what;
    std::vector<raised_names::Unresolved> unresolved = found.unresolved;
    // A failure may be reported with the class's raises or apart from any class; the case expects
    // one in total, whichever way it arrives.
    for (const raised_names::Unresolved& u : scan.Unread()) unresolved.push_back(u);
    if (c.unresolvedLine == 0) {
      EXPECT_TRUE(unresolved.empty()) << c.what << ": " << (unresolved.empty() ? "" : unresolved[0].what);
    } else {
      ASSERT_EQ(unresolved.size(), 1u) << c.what;
      // Lines count from 1, so a raise after a single newline is expected at vm.cpp:2.
      EXPECT_EQ(unresolved[0].place.Text(), "vm.cpp:" + std::to_string(c.unresolvedLine)) << c.what;
    }
  }
}

// The check that catches a raise no source scan reads: on in every test.
TEST(ViewModelNameCheck, IsOnInTheTests) {
  EXPECT_TRUE(AViewModel::checkingNames()) << "the tests run with ISLES_UI_CHECK=1";
}

TEST_F(ViewModelNamesTest, RaisingAnUnlistedNameStopsUnderTheCheck) {
  // The switch is static and outlives the test, so its value is put back at the end. The checks in
  // between are not fatal, so a failed one still gets to the restore.
  const bool was = AViewModel::checkingNames();
  AViewModel::SetCheckingNames(true);
  engine::GameObject* object = engine::GameObject::Create("planted");
  object->SetActive(false);
  PlantedViewModel* model = object->AddComponent<PlantedViewModel>();
  model->ChangeShown();
  model->ChangeHeard();
  EXPECT_TRUE(model->Lists("Shown"));
  EXPECT_TRUE(model->Lists("Heard"));
  EXPECT_FALSE(model->Lists("Hidden"));
  // Names are matched by case.
  EXPECT_FALSE(model->Lists("shown"));
  // The statement runs in a child process, so here the model is unchanged and the test carries on.
  EXPECT_DEATH(model->ChangeHidden(), "PlantedViewModel announced \"Hidden\", which its field table does not list");
  AViewModel::SetCheckingNames(false);
  model->ChangeHidden();  // off, as in play: the name is announced like any other
  AViewModel::SetCheckingNames(was);
}

}  // namespace
