/*
 * Builds matchers as immutable-style values: each AllOf, AnyOf or NoneOf call copies the matcher,
 * merges indices into one clause and returns the copy. Clauses are kept sorted and free of
 * duplicates, and Rebuild derives from them the per-word masks and the hash. Both must follow each
 * clause change, which is why the constructor and With end in Rebuild. The text form is built from
 * the same clauses, with component names where they are known.
 */
#include "platform/entities/Matcher.h"

#include <algorithm>

#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"

namespace entities {
namespace {

// Checks all the indices before touching the target, so a negative one leaves it unchanged.
// Merging {5, 1} into {2, 5} gives {1, 2, 5}.
void MergeInto(std::vector<int>& target, std::span<const int> indices) {
  for (int index : indices) {
    if (index < 0) {
      throw FrameworkException("Cannot build a matcher over the component index " + std::to_string(index) + ".",
                               "Component indices start at 0; use the constants of the context's component lookup.");
    }
  }
  target.insert(target.end(), indices.begin(), indices.end());
  std::sort(target.begin(), target.end());
  target.erase(std::unique(target.begin(), target.end()), target.end());
}

// The result depends on the order of the values fed in, so equal matchers hash alike only because
// their clauses are sorted.
std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

void AppendClause(std::string& out, std::string_view label, std::span<const int> indices,
                  std::span<const std::string_view> names) {
  // A dot joins a clause to the one before, as in AllOf(0, 3).NoneOf(7).
  if (!out.empty()) out += '.';
  out += label;
  out += '(';
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i != 0) out += ", ";
    const auto index = static_cast<std::size_t>(indices[i]);
    if (index < names.size()) {
      out += names[index];
    } else {
      out += std::to_string(indices[i]);
    }
  }
  out += ')';
}

}  // namespace

// Even a matcher without clauses needs its hash computed.
Matcher::Matcher() { Rebuild(); }

Matcher Matcher::AllOf(std::span<const int> indices) const { return With(Clause::All, indices); }
Matcher Matcher::AllOf(std::span<const Matcher* const> matchers) const { return With(Clause::All, matchers); }
Matcher Matcher::AnyOf(std::span<const int> indices) const { return With(Clause::Any, indices); }
Matcher Matcher::AnyOf(std::span<const Matcher* const> matchers) const { return With(Clause::Any, matchers); }
Matcher Matcher::NoneOf(std::span<const int> indices) const { return With(Clause::None, indices); }
Matcher Matcher::NoneOf(std::span<const Matcher* const> matchers) const { return With(Clause::None, matchers); }

// Adds to the clause rather than replacing it: AllOf of 1 followed by AllOf of 2 requires both.
Matcher Matcher::With(Clause clause, std::span<const int> indices) const {
  Matcher result = *this;
  std::vector<int>& target = clause == Clause::All   ? result.allOf_
                             : clause == Clause::Any ? result.anyOf_
                                                     : result.noneOf_;
  MergeInto(target, indices);
  result.Rebuild();
  return result;
}

Matcher Matcher::With(Clause clause, std::span<const Matcher* const> matchers) const {
  std::vector<int> indices;
  indices.reserve(matchers.size());
  std::span<const std::string_view> names = names_;
  for (const Matcher* m : matchers) {
    // Only the index is taken over, not the clause it came from: a matcher that is NoneOf(3),
    // passed to AllOf, makes slot 3 required.
    const std::vector<int> own = m->indices();
    if (own.size() != 1) {
      throw FrameworkException("Cannot combine the matcher " + m->ToString() + ": it stands for " +
                                   std::to_string(own.size()) + " component indices, not exactly one.",
                               "Combine the single-component matchers, or pass the component indices themselves.");
    }
    indices.push_back(own.front());
    // This matcher's own names come first, then those of the first argument that has some.
    if (names.empty()) names = m->names_;
  }
  Matcher result = With(clause, indices);
  result.names_ = names;
  return result;
}

void Matcher::Rebuild() {
  words_.clear();
  auto add = [this](const std::vector<int>& indices, std::uint64_t Word::*clause) {
    for (int index : indices) {
      // The upper bits of the index choose the word and the low six the bit: index 70 goes to word
      // 1, bit 6.
      const auto word = static_cast<std::uint32_t>(index) >> 6;
      auto it = std::lower_bound(words_.begin(), words_.end(), word,
                                 [](const Word& w, std::uint32_t i) { return w.index < i; });
      // Inserting at the lower bound keeps words_ sorted with one entry per word, shared by the
      // three clauses. A new entry starts with empty masks, so a clause without slots there adds
      // no bits.
      if (it == words_.end() || it->index != word) it = words_.insert(it, Word{word, 0, 0, 0});
      (*it).*clause |= std::uint64_t{1} << (static_cast<unsigned>(index) & 63u);
    }
  };
  add(allOf_, &Word::all);
  add(anyOf_, &Word::any);
  add(noneOf_, &Word::none);

  std::size_t h = 0x51ED27u;
  for (const auto* clause : {&allOf_, &anyOf_, &noneOf_}) {
    // Mixing in the size, even of an empty clause, marks where each clause starts, so the same
    // index under AllOf and under AnyOf feeds a different sequence into the hash.
    h = Mix(h, clause->size() + 0x100000u);
    for (int index : *clause) h = Mix(h, static_cast<std::size_t>(index));
  }
  hash_ = h;
}

bool Matcher::Matches(const Entity& entity) const noexcept { return Matches(entity.componentMask()); }

// Returns the union of the three clauses, sorted and distinct. Group's constructor depends on that
// order when it compares only the first and last index.
std::vector<int> Matcher::indices() const {
  std::vector<int> all = allOf_;
  MergeInto(all, anyOf_);
  MergeInto(all, noneOf_);
  return all;
}

std::string Matcher::ToString() const { return ToString({}); }

std::string Matcher::ToString(std::span<const std::string_view> names) const {
  // Names carried by the matcher win over those passed in.
  if (!names_.empty()) names = names_;
  std::string out;
  // A matcher with no clauses still prints, as AllOf().
  if (!allOf_.empty() || (anyOf_.empty() && noneOf_.empty())) AppendClause(out, "AllOf", allOf_, names);
  if (!anyOf_.empty()) AppendClause(out, "AnyOf", anyOf_, names);
  if (!noneOf_.empty()) AppendClause(out, "NoneOf", noneOf_, names);
  return out;
}

// The free functions start from an empty matcher, so the result holds just the one clause.
Matcher AllOf(std::span<const int> indices) { return Matcher().AllOf(indices); }
Matcher AllOf(std::span<const Matcher* const> matchers) { return Matcher().AllOf(matchers); }
Matcher AnyOf(std::span<const int> indices) { return Matcher().AnyOf(indices); }
Matcher AnyOf(std::span<const Matcher* const> matchers) { return Matcher().AnyOf(matchers); }

}  // namespace entities
