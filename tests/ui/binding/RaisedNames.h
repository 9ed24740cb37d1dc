#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The property names the game's sources announce, class by class, read from
// the code itself so that a path no test runs still counts.
//
// A raise is understood when its name is a string literal, a loop variable
// over a braced list of literals or over a local initialised with literals,
// or a parameter of a raising helper, whose callers then hand it literals
// (directly or through helpers of their own). Every other raise, and every
// helper call that hands over anything but literals, is unresolved with its
// place, so nothing passes unseen.
namespace raised_names {

struct Place {
  std::string file;
  int line = 0;
  std::string Text() const { return file + ":" + std::to_string(line); }
};

struct Raise {
  std::string name;
  Place place;
};

struct Unresolved {
  Place place;
  std::string className;  // empty outside any class
  std::string what;
};

struct Found {
  std::vector<Raise> raises;
  std::vector<Unresolved> unresolved;
};

class SourceScan {
 public:
  SourceScan();
  ~SourceScan();

  // `file` is the name findings show (a path from the project's root).
  void AddSource(const std::string& file, const std::string& text);
  // Every .h and .cpp under root/folder, named from root.
  void AddTree(const std::filesystem::path& root, const std::vector<std::string>& folders);

  // What an object raises, given its class and every base of it (the
  // unqualified names, templates without their arguments): the raises in
  // the member functions of any of them, the literals their code hands to
  // the raising helpers of any of them, and the raises of the free
  // functions of a file that defines members of them.
  Found RaisedBy(const std::vector<std::string>& classes) const;
  // Raises no class is known for: inside a macro, or outside any body the
  // scan reads.
  std::vector<Unresolved> Unread() const;
  // Whether the sources name the class.
  bool Defines(const std::string& className) const;
  // The classes whose own members raise a name or define a raising helper.
  std::set<std::string> RaisingClasses() const;

 private:
  struct Data;
  void Analyse() const;
  std::unique_ptr<Data> data_;
};

}  // namespace raised_names
