#include "catalogue/catalogue_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace quandel {
namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
constexpr std::size_t kNotFound = std::string_view::npos;
// Bytes of text, or names, between two looks at the cancel flag.
constexpr std::size_t kCancelCheckMask = (std::size_t{1} << 14) - 1;

// The keys in the order of CoreEntryValues.
constexpr std::array<std::string_view, 5> kKeys = {"Ae", "An", "le", "Ve", "mu"};
std::string& ValueOf(CoreEntryValues& values, std::size_t key) {
  switch (key) {
    case 0: return values.ae;
    case 1: return values.an;
    case 2: return values.le;
    case 3: return values.ve;
    default: return values.mu;
  }
}

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The automaton of a set of distinct, non-empty names: a trie of their bytes, each node linked to the
// longest proper suffix of its path that is also a path (`fail`) and to the nearest such suffix that is a
// whole name (`dictionary`). Children are a sibling list; the root's are also indexed by byte.
class NameAutomaton {
 public:
  NameAutomaton() : nodes_(1) { rootChildren_.fill(kNone); }

  void Add(std::string_view name, std::uint32_t id) {
    std::uint32_t node = 0;
    for (const char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      std::uint32_t child = Child(node, byte);
      if (child == kNone) {
        child = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        nodes_.back().byte = byte;
        nodes_.back().nextSibling = nodes_[node].firstChild;
        nodes_[node].firstChild = child;
        if (node == 0) rootChildren_[byte] = child;
      }
      node = child;
    }
    nodes_[node].name = id;
  }

  // Breadth first, so a node's suffix links are set before its children's.
  void Link() {
    std::vector<std::uint32_t> queue;
    queue.reserve(nodes_.size());
    for (std::uint32_t child = nodes_[0].firstChild; child != kNone; child = nodes_[child].nextSibling)
      queue.push_back(child);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::uint32_t node = queue[head];
      for (std::uint32_t child = nodes_[node].firstChild; child != kNone; child = nodes_[child].nextSibling) {
        const std::uint32_t fail = Step(nodes_[node].fail, nodes_[child].byte);
        nodes_[child].fail = fail;
        nodes_[child].dictionary = nodes_[fail].name != kNone ? fail : nodes_[fail].dictionary;
        queue.push_back(child);
      }
    }
  }

  // first[id]: where name `id` (of `lengths[id]` bytes) first occurs; kNotFound for a name not in the text.
  // False when cancelled.
  bool FirstOccurrences(std::string_view text, const std::vector<std::size_t>& lengths,
                        std::vector<std::size_t>& first, const std::atomic<bool>* cancel) const {
    std::size_t left = 0;
    for (const std::size_t f : first) left += f == kNotFound ? 1 : 0;
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < text.size() && left > 0; ++i) {
      if ((i & kCancelCheckMask) == 0 && Cancelled(cancel)) return false;
      state = Step(state, static_cast<unsigned char>(text[i]));
      // The names ending here, longest first. A name found before has had every name that is a suffix of
      // it found no later, so the walk stops at the first one already found.
      for (std::uint32_t node = nodes_[state].name != kNone ? state : nodes_[state].dictionary; node != kNone;
           node = nodes_[node].dictionary) {
        const std::uint32_t id = nodes_[node].name;
        if (first[id] != kNotFound) break;
        first[id] = i + 1 - lengths[id];
        --left;
      }
    }
    return true;
  }

 private:
  struct Node {
    std::uint32_t firstChild = kNone;
    std::uint32_t nextSibling = kNone;
    std::uint32_t fail = 0;
    std::uint32_t dictionary = kNone;
    std::uint32_t name = kNone;  // the name this path spells
    unsigned char byte = 0;
  };

  std::uint32_t Child(std::uint32_t node, unsigned char byte) const {
    if (node == 0) return rootChildren_[byte];
    for (std::uint32_t child = nodes_[node].firstChild; child != kNone; child = nodes_[child].nextSibling)
      if (nodes_[child].byte == byte) return child;
    return kNone;
  }

  // The state after `byte` read in `state`: the longest path that ends the text read so far.
  std::uint32_t Step(std::uint32_t state, unsigned char byte) const {
    for (;;) {
      const std::uint32_t child = Child(state, byte);
      if (child != kNone) return child;
      if (state == 0) return 0;
      state = nodes_[state].fail;
    }
  }

  std::vector<Node> nodes_;
  std::array<std::uint32_t, 256> rootChildren_;
};

// One position to resolve: from `from`, the next occurrence of something; `slot` says whose.
struct Lookup {
  std::size_t from;
  std::size_t slot;
};

// For lookups sorted by `from`, the first occurrence of `what` at or after each, by one forward sweep: a
// found occurrence answers every later lookup that starts at or before it.
template <typename Find, typename Answer>
bool Sweep(const std::vector<Lookup>& sorted, Find find, Answer answer, const std::atomic<bool>* cancel) {
  std::size_t found = 0;
  bool searched = false;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if ((k & kCancelCheckMask) == 0 && Cancelled(cancel)) return false;
    if (!searched || (found != kNotFound && found < sorted[k].from)) {
      found = find(sorted[k].from);
      searched = true;
    }
    answer(sorted[k].slot, found);
  }
  return true;
}

void SortByPosition(std::vector<Lookup>& lookups) {
  std::sort(lookups.begin(), lookups.end(), [](const Lookup& a, const Lookup& b) {
    return a.from != b.from ? a.from < b.from : a.slot < b.slot;
  });
}

}  // namespace

std::optional<std::vector<CoreEntryValues>> GetCoreValuesInOnePass(std::string_view catalogue,
                                                                   const std::vector<std::string_view>& names,
                                                                   const std::atomic<bool>* cancel) {
  // Each distinct name once.
  std::unordered_map<std::string_view, std::uint32_t> ids;
  ids.reserve(names.size());
  std::vector<std::uint32_t> idOfName(names.size());
  std::vector<std::size_t> lengths;
  NameAutomaton automaton;
  for (std::size_t n = 0; n < names.size(); ++n) {
    if ((n & kCancelCheckMask) == 0 && Cancelled(cancel)) return std::nullopt;
    const auto [it, added] = ids.emplace(names[n], static_cast<std::uint32_t>(lengths.size()));
    idOfName[n] = it->second;
    if (!added) continue;
    lengths.push_back(names[n].size());
    if (!names[n].empty()) automaton.Add(names[n], it->second);
  }
  const std::size_t distinct = lengths.size();

  // Where each name first occurs (an empty name at the start, as std::string_view::find has it).
  std::vector<std::size_t> first(distinct, kNotFound);
  for (std::size_t id = 0; id < distinct; ++id)
    if (lengths[id] == 0) first[id] = 0;
  automaton.Link();
  if (!automaton.FirstOccurrences(catalogue, lengths, first, cancel)) return std::nullopt;

  // Each key after each located name.
  std::vector<Lookup> located;
  located.reserve(distinct);
  for (std::size_t id = 0; id < distinct; ++id)
    if (first[id] != kNotFound) located.push_back({first[id], id});
  SortByPosition(located);
  std::vector<std::size_t> keyPos(distinct * kKeys.size(), kNotFound);
  for (std::size_t key = 0; key < kKeys.size(); ++key) {
    const bool done = Sweep(
        located, [&](std::size_t from) { return catalogue.find(kKeys[key], from); },
        [&](std::size_t id, std::size_t found) { keyPos[id * kKeys.size() + key] = found; }, cancel);
    if (!done) return std::nullopt;
  }

  // The first '=' after each key, and the value after it.
  std::vector<Lookup> keys;
  keys.reserve(keyPos.size());
  for (std::size_t slot = 0; slot < keyPos.size(); ++slot)
    if (keyPos[slot] != kNotFound) keys.push_back({keyPos[slot], slot});
  SortByPosition(keys);
  std::vector<CoreEntryValues> distinctValues(distinct);
  std::size_t lastEquals = kNotFound;
  std::string_view lastValue;
  const bool done = Sweep(
      keys, [&](std::size_t from) { return catalogue.find('=', from); },
      [&](std::size_t slot, std::size_t equals) {
        if (equals == kNotFound) return;
        if (equals != lastEquals) {  // keys sharing an '=' share its value, read once
          lastEquals = equals;
          lastValue = ValueAfterEquals(catalogue, equals);
        }
        ValueOf(distinctValues[slot / kKeys.size()], slot % kKeys.size()) = std::string(lastValue);
      },
      cancel);
  if (!done) return std::nullopt;

  if (distinct == names.size()) return distinctValues;  // no name repeats: ids are the names' order
  std::vector<CoreEntryValues> values(names.size());
  for (std::size_t n = 0; n < names.size(); ++n) values[n] = distinctValues[idOfName[n]];
  return values;
}

}  // namespace quandel
