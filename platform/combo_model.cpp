#include "platform/combo_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/cp1251.h"

namespace quandel {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) { return CompareNoCaseCp1251(a, b) < 0; }

// Eight bytes of a folded item from `first` on as one number that orders as comparing those bytes one by
// one does; past its end the item is padded with zero bytes, so items whose numbers are equal are compared
// whole.
std::uint64_t EightBytes(const std::string& folded, std::size_t first) {
  std::uint64_t key = 0;
  for (std::size_t i = first; i < first + sizeof key; ++i)
    key = (key << 8) | (i < folded.size() ? static_cast<unsigned char>(folded[i]) : 0u);
  return key;
}

}  // namespace

void ComboModel::Reset() {
  items_.clear();
  selection_ = -1;
  editText_.clear();
}

int ComboModel::Add(const std::string& item) {
  // An item equal to existing ones (ignoring case) goes after them, so items added in file order keep
  // that order among equals.
  auto where = sorted_ ? std::upper_bound(items_.begin(), items_.end(), item, LessNoCase) : items_.end();
  const int index = static_cast<int>(where - items_.begin());
  items_.insert(where, item);
  if (selection_ >= index) ++selection_;
  return index;
}

void ComboModel::AddMany(std::vector<std::string> items) {
  if (!sorted_ || selection_ >= 0 || items.size() < 2) {
    for (const std::string& item : items) Add(item);
    return;
  }
  // Same end state as adding one by one (existing items and earlier newcomers stay before equal
  // later ones), in n log n instead of n squared; a list that comes in order is only checked. The sort
  // compares folded copies of the items, byte for byte.
  std::vector<std::string> incoming;
  if (std::is_sorted(items.begin(), items.end(), LessNoCase)) {
    incoming = std::move(items);
  } else {
    // Sorted by the folded copy, equals in arrival order; most comparisons end within the first sixteen
    // bytes, compared as two numbers.
    struct Entry {
      std::uint64_t leading, next;
      std::size_t index;
    };
    std::vector<std::string> folded;
    folded.reserve(items.size());
    std::vector<Entry> order;
    order.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      folded.push_back(FoldCaseCp1251(items[i]));
      order.push_back({EightBytes(folded.back(), 0), EightBytes(folded.back(), 8), i});
    }
    std::sort(order.begin(), order.end(), [&folded](const Entry& a, const Entry& b) {
      if (a.leading != b.leading) return a.leading < b.leading;
      if (a.next != b.next) return a.next < b.next;
      const int whole = folded[a.index].compare(folded[b.index]);
      return whole != 0 ? whole < 0 : a.index < b.index;
    });
    incoming.reserve(items.size());
    for (const Entry& entry : order) incoming.push_back(std::move(items[entry.index]));
  }
  if (items_.empty()) {
    items_ = std::move(incoming);
    return;
  }
  std::vector<std::string> merged;
  merged.reserve(items_.size() + incoming.size());
  std::merge(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()),
             std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()),
             std::back_inserter(merged), LessNoCase);
  items_ = std::move(merged);
}

int ComboModel::FindPrefix(int startAfter, const std::string& prefix) const {
  const int n = count();
  if (n == 0) return -1;
  const int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
  for (int step = 0; step < n; ++step) {
    const int i = (first + step) % n;
    if (StartsWithNoCaseCp1251(items_[static_cast<size_t>(i)], prefix)) return i;
  }
  return -1;
}

void ComboModel::Select(int index) {
  if (index < 0 || index >= count()) {
    selection_ = -1;
    editText_.clear();
    return;
  }
  selection_ = index;
  editText_ = items_[static_cast<size_t>(index)];
}

std::string ComboModel::Item(int index) const {
  if (index < 0 || index >= count()) return std::string();
  return items_[static_cast<size_t>(index)];
}

}  // namespace quandel
