// The rules of a drop-down list with an edit field, written once and used by every Controls
// implementation: sorted insert ignoring letter case, prefix search that starts after an index and wraps,
// and a selection of -1 that empties the edit field.
#pragma once

#include <string>
#include <vector>

namespace quandel {

class ComboModel {
 public:
  explicit ComboModel(bool sorted = false) : sorted_(sorted) {}

  bool sorted() const { return sorted_; }
  void Reset();
  int Add(const std::string& item);
  void AddMany(std::vector<std::string> items);
  int FindPrefix(int startAfter, const std::string& prefix) const;
  void Select(int index);
  int selection() const { return selection_; }
  int count() const { return static_cast<int>(items_.size()); }
  std::string Item(int index) const;
  const std::vector<std::string>& items() const { return items_; }
  const std::string& editText() const { return editText_; }
  void SetEditText(const std::string& text) { editText_ = text; }

 private:
  bool sorted_;
  std::vector<std::string> items_;
  int selection_ = -1;
  std::string editText_;
};

}  // namespace quandel
