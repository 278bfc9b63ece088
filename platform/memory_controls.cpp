#include "platform/memory_controls.h"

#include <algorithm>

#include "platform/cp1251.h"

namespace quandel {

MemoryControls::MemoryControls(const DialogTemplate& dialog) : groups_(RadioGroups(dialog)) {
  int lastId = 0;
  bool any = false;
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id <= 0) continue;
    firstId_ = any ? std::min(firstId_, control.id) : control.id;
    lastId = any ? std::max(lastId, control.id) : control.id;
    any = true;
  }
  if (any) indexOfId_.assign(static_cast<size_t>(lastId - firstId_ + 1), -1);
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id <= 0 || Find(control.id) != nullptr) continue;
    State state;
    state.kind = control.kind;
    // Edits and combos start empty; buttons and labels show their template text.
    if (control.kind != ControlKind::Edit && control.kind != ControlKind::ComboBox && control.text)
      state.text = Cp1251(control.text);
    state.combo = ComboModel((control.style & kSorted) != 0);
    indexOfId_[static_cast<size_t>(control.id - firstId_)] = static_cast<int>(states_.size());
    states_.push_back(std::move(state));
  }
  for (size_t g = 0; g < groups_.size(); ++g)
    for (int id : groups_[g])
      if (State* s = Find(id)) s->group = static_cast<int>(g);
}

MemoryControls::State* MemoryControls::Find(int id) {
  State* s = const_cast<State*>(static_cast<const MemoryControls*>(this)->Find(id));
  if (s != nullptr) {
    const size_t index = static_cast<size_t>(s - states_.data());
    if (isChanged_.size() != states_.size()) isChanged_.assign(states_.size(), 1);  // all, until forgotten
    if (!isChanged_[index]) {
      isChanged_[index] = 1;
      changed_.push_back(static_cast<int>(index));
    }
  }
  return s;
}

void MemoryControls::ForgetChanges() {
  isChanged_.assign(states_.size(), 0);
  changed_.clear();
  toolsChanged_ = false;
}

void MemoryControls::RestoreFrom(const MemoryControls& snapshot) {
  const bool sameShape = snapshot.states_.size() == states_.size() && isChanged_.size() == states_.size();
  if (!sameShape) {
    *this = snapshot;
    ForgetChanges();
    return;
  }
  for (int index : changed_) {
    states_[static_cast<size_t>(index)] = snapshot.states_[static_cast<size_t>(index)];
    isChanged_[static_cast<size_t>(index)] = 0;
  }
  changed_.clear();
  if (toolsChanged_) tools_ = snapshot.tools_;
  toolsChanged_ = false;
  focus_ = snapshot.focus_;
  pictureInvalidations_ = snapshot.pictureInvalidations_;
  windowInvalidations_ = snapshot.windowInvalidations_;
  ended_ = snapshot.ended_;
  endResult_ = snapshot.endResult_;
  textWrites_ = snapshot.textWrites_;
}

const MemoryControls::State* MemoryControls::Find(int id) const {
  if (id < firstId_ || id - firstId_ >= static_cast<int>(indexOfId_.size())) return nullptr;
  const int index = indexOfId_[static_cast<size_t>(id - firstId_)];
  return index < 0 ? nullptr : &states_[static_cast<size_t>(index)];
}

ControlKind MemoryControls::KindOf(int id) const {
  const State* s = Find(id);
  return s ? s->kind : ControlKind::Text;
}

std::string MemoryControls::GetText(int id) const {
  const State* s = Find(id);
  if (!s) return std::string();
  return TextOf(*s);
}

void MemoryControls::ReadText(int id, std::string& out) const {
  const State* s = Find(id);
  if (!s) {
    out.clear();
    return;
  }
  out = TextOf(*s);
}

bool MemoryControls::ShowsText(int id, const std::string& text) const {
  const State* s = Find(id);
  return s ? TextOf(*s) == text : text.empty();
}

void MemoryControls::SetText(int id, const std::string& text) {
  State* s = Find(id);
  if (!s) return;
  ++textWrites_;
  if (s->kind == ControlKind::ComboBox)
    s->combo.SetEditText(text);
  else
    s->text = text;
}

bool MemoryControls::IsEnabled(int id) const {
  const State* s = Find(id);
  return s && s->enabled;
}

void MemoryControls::Enable(int id, bool enabled) {
  if (State* s = Find(id)) s->enabled = enabled;
}

bool MemoryControls::IsChecked(int id) const {
  const State* s = Find(id);
  return s && s->checked;
}

void MemoryControls::SetChecked(int id, bool checked) {
  if (State* s = Find(id)) s->checked = checked;
}

void MemoryControls::ResetContent(int id) {
  if (State* s = Find(id)) s->combo.Reset();
}

int MemoryControls::AddString(int id, const std::string& item) {
  State* s = Find(id);
  return s ? s->combo.Add(item) : -1;
}

void MemoryControls::AddStrings(int id, std::vector<std::string> items) {
  if (State* s = Find(id)) s->combo.AddMany(std::move(items));
}

int MemoryControls::FindStringPrefix(int id, int startAfter, const std::string& prefix) const {
  const State* s = Find(id);
  return s ? s->combo.FindPrefix(startAfter, prefix) : -1;
}

void MemoryControls::SetCurSel(int id, int index) {
  if (State* s = Find(id)) s->combo.Select(index);
}

int MemoryControls::GetCurSel(int id) const {
  const State* s = Find(id);
  return s ? s->combo.selection() : -1;
}

int MemoryControls::GetCount(int id) const {
  const State* s = Find(id);
  return s ? s->combo.count() : 0;
}

std::string MemoryControls::GetItemText(int id, int index) const {
  const State* s = Find(id);
  return s ? s->combo.Item(index) : std::string();
}

void MemoryControls::SetToolText(int toolId, const std::string& text) {
  toolsChanged_ = true;
  for (auto& [id, tip] : tools_) {
    if (id == toolId) {
      tip = text;
      return;
    }
  }
  tools_.emplace_back(toolId, text);
}

std::string MemoryControls::GetToolText(int toolId) const {
  for (const auto& [id, tip] : tools_)
    if (id == toolId) return tip;
  return std::string();
}

bool MemoryControls::UserType(int id, const std::string& text) {
  State* s = Find(id);
  if (!s || !s->enabled) return false;
  if (s->kind == ControlKind::Edit) {
    s->text = text;
    return true;
  }
  if (s->kind == ControlKind::ComboBox) {
    // Typing into the edit field of a list leaves the list's selection behind.
    s->combo.SetEditText(text);
    return true;
  }
  return false;
}

bool MemoryControls::UserClick(int id) {
  State* s = Find(id);
  if (!s || !s->enabled) return false;
  switch (s->kind) {
    case ControlKind::RadioButton:
      if (s->group >= 0)
        for (int other : groups_[static_cast<size_t>(s->group)])
          if (State* o = Find(other)) o->checked = false;
      s->checked = true;
      return true;
    case ControlKind::CheckBox:
      s->checked = !s->checked;
      return true;
    case ControlKind::PushButton:
      return true;
    default:
      return false;
  }
}

bool MemoryControls::UserPick(int id, int index) {
  State* s = Find(id);
  if (!s || !s->enabled || s->kind != ControlKind::ComboBox) return false;
  if (index < 0 || index >= s->combo.count()) return false;
  s->combo.Select(index);
  return true;
}

const std::vector<int>& MemoryControls::RadioGroupOf(int id) const {
  static const std::vector<int> kNone;
  const State* s = Find(id);
  if (!s || s->group < 0) return kNone;
  return groups_[static_cast<size_t>(s->group)];
}

}  // namespace quandel
