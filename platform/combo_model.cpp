#include "platform/combo_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/cp1251.h"

namespace quandel {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) { return CompareNoCaseCp1251(a, b) < 0; }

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
    std::vector<std::pair<std::string, std::string>> keyed;  // folded copy, item
    keyed.reserve(items.size());
    for (std::string& item : items) keyed.emplace_back(FoldCaseCp1251(item), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    incoming.reserve(keyed.size());
    for (auto& entry : keyed) incoming.push_back(std::move(entry.second));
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
