#include "cli/calc_session.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/event_table.h"

namespace quandel {


std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const TextFieldInfo& field : TextFields()) names.push_back(field.name);
  for (const IntFieldInfo& field : IntFields()) names.push_back(field.name);
  return names;
}

namespace {

// Building the controls from the template once and copying them keeps a batch of many designs cheap.
const MemoryControls& PrototypeControls() {
  static const MemoryControls kPrototype(MainDialogTemplate());
  return kPrototype;
}

// A field found by its external name: a text field (with the control showing it, 0 for none) or a radio
// group's integer.
struct FieldEntry {
  std::string DesignSheet::*text = nullptr;
  int controlId = 0;
  int DesignSheet::*integer = nullptr;
};

const std::unordered_map<std::string_view, FieldEntry>& FieldsByName() {
  static const std::unordered_map<std::string_view, FieldEntry> kFields = [] {
    std::unordered_map<std::string_view, FieldEntry> fields;
    for (const TextFieldInfo& field : TextFields())
      fields.emplace(field.name, FieldEntry{field.member, ControlShowing(field.member), nullptr});
    for (const IntFieldInfo& field : IntFields()) fields.emplace(field.name, FieldEntry{nullptr, 0, field.member});
    return fields;
  }();
  return kFields;
}

}  // namespace

struct CalcSession::Started {
  MemoryControls controls;
  DesignSheet sheet;
};

CalcSession::CalcSession(const std::string& workFolder)
    : controls_(PrototypeControls()), dialog_(controls_, prompts_, DefaultFileStore(), workFolder) {}

CalcSession::~CalcSession() = default;

void CalcSession::ResetStarted() {
  if (!started_) {
    Reset();
    Start();
    started_ = std::make_unique<Started>(Started{controls_, dialog_});
    controls_.ForgetChanges();
    return;
  }
  controls_.RestoreFrom(started_->controls);
  static_cast<DesignSheet&>(dialog_) = started_->sheet;
  prompts_.messages.clear();  // keeps its memory
  prompts_.answers.clear();
  prompts_.openPaths.clear();
  prompts_.savePaths.clear();
  prompts_.saveRequests.clear();
  prompts_.openRequests.clear();
  prompts_.aboutShown = 0;
}

void CalcSession::Reset() {
  controls_ = PrototypeControls();
  static_cast<DesignSheet&>(dialog_) = DesignSheet();
  prompts_ = ScriptedPrompts();
  startupMessages_ = startupCalculationBegin_ = 0;
}

void CalcSession::Start() {
  const int calculationMessagesBefore = dialog_.calculationMessages();
  if (dialog_.workFolder().empty())
    dialog_.InitControls();
  else
    dialog_.OnInitDialog();
  startupMessages_ = prompts_.messages.size();
  // The opening reads the files first and calculates last, so its calculation's messages are its last.
  const size_t calculation = static_cast<size_t>(dialog_.calculationMessages() - calculationMessagesBefore);
  startupCalculationBegin_ = startupMessages_ - std::min(calculation, startupMessages_);
}

bool CalcSession::SetField(std::string_view name, std::string_view utf8Text, std::string& error) {
  const auto& fields = FieldsByName();
  const auto found = fields.find(name);
  if (found == fields.end()) {
    error = "unknown field '" + std::string(name) + "' (see --fields)";
    return false;
  }
  const FieldEntry& field = found->second;
  if (field.text != nullptr) {
    const std::string text = ShownToCp1251(utf8Text);
    if (field.controlId == 0)
      dialog_.*field.text = text;
    else
      controls_.SetText(field.controlId, text);
    return true;
  }
  const std::string number(utf8Text);
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    error = "field '" + std::string(name) + "' takes a whole number, not '" + number + "'";
    return false;
  }
  const std::vector<int>& group = RadioGroupOf(field.integer);
  for (size_t i = 0; i < group.size(); ++i)
    controls_.SetChecked(group[i], value >= 0 && static_cast<size_t>(value) == i);
  dialog_.*field.integer = static_cast<int>(value);
  // The switch-model radios carry their own enable rule.
  if (field.integer == &DesignSheet::m_nSwitchModel) {
    if (value == kByChannelResistance)
      dialog_.OnSwitchModelRds();
    else
      dialog_.OnSwitchModelUsat();
  }
  return true;
}

void CalcSession::PressCalculate() { DispatchNotification(dialog_, IDOK, Notification::kClicked); }

bool CalcSession::PickCore(const std::string& utf8Prefix) {
  const int index = controls_.FindStringPrefix(IDC_CORE_LIST, -1, ShownToCp1251(utf8Prefix));
  if (index < 0 || !controls_.UserPick(IDC_CORE_LIST, index)) return false;
  DispatchNotification(dialog_, IDC_CORE_LIST, Notification::kSelChange);
  return true;
}

bool CalcSession::PickCoreForDesign(const std::string& utf8Prefix) {
  const int before = dialog_.calculationMessages();
  if (!PickCore(utf8Prefix)) return false;
  // The selection's calculation is its last step, so its messages are the last ones.
  auto& messages = prompts_.messages;
  const size_t raised = std::min(static_cast<size_t>(dialog_.calculationMessages() - before), messages.size());
  messages.erase(messages.end() - static_cast<std::ptrdiff_t>(raised), messages.end());
  return true;
}

void CalcSession::CheckAddMode(bool byDimensions) {
  const int id = byDimensions ? IDC_ADD_BY_DIMENSIONS : IDC_ADD_BY_DATA;
  if (controls_.IsChecked(id)) return;
  controls_.UserClick(id);
  DispatchNotification(dialog_, id, Notification::kClicked);
}

void CalcSession::TypeCoreName(const std::string& utf8Name) {
  controls_.UserType(IDC_CORE_LIST, ShownToCp1251(utf8Name));
  DispatchNotification(dialog_, IDC_CORE_LIST, Notification::kEditChange);
}

void CalcSession::PressAddCore() { DispatchNotification(dialog_, IDC_ADD_CORE, Notification::kClicked); }

void CalcSession::PressRemoveCore() {
  prompts_.answers.push_back(MessageAnswer::Ok);
  DispatchNotification(dialog_, IDC_DELETE_CORE, Notification::kClicked);
}

void CalcSession::RefillList() { dialog_.FillCoreList(); }

FileActionEnd CalcSession::Load(const std::string& path) {
  prompts_.openPaths.push_back(path);
  DispatchNotification(dialog_, IDC_LOAD, Notification::kClicked);
  return dialog_.lastFileActionEnd();
}

FileActionEnd CalcSession::Save(const std::string& path) {
  prompts_.savePaths.push_back(path);
  DispatchNotification(dialog_, IDC_SAVE, Notification::kClicked);
  return dialog_.lastFileActionEnd();
}

std::vector<std::string> CalcSession::ListItems() const {
  std::vector<std::string> items;
  const int count = controls_.GetCount(IDC_CORE_LIST);
  for (int i = 0; i < count; ++i) items.push_back(Cp1251ToUtf8(controls_.GetItemText(IDC_CORE_LIST, i)));
  return items;
}

std::string CalcSession::FieldText(const std::string& name) const {
  const DesignSheet& sheet = dialog_;
  for (const TextFieldInfo& field : TextFields())
    if (name == field.name) return Cp1251ToUtf8(sheet.*field.member);
  for (const IntFieldInfo& field : IntFields())
    if (name == field.name) return std::to_string(sheet.*field.member);
  return std::string();
}

int CalcSession::ShapeOfRadios() const {
  const std::vector<int>& group = RadioGroupOf(&DesignSheet::m_nShape);
  for (size_t i = 0; i < group.size(); ++i)
    if (controls_.IsChecked(group[i])) return static_cast<int>(i);
  return -1;
}

std::string CalcSession::Tooltip() const { return Cp1251ToUtf8(controls_.GetToolText(IDC_AL)); }

bool CalcSession::Refreshed() const { return dialog_.lastCalculationEnd() != CalculationEnd::kVoltageError; }

bool CalcSession::Stopped() const { return dialog_.lastCalculationEnd() != CalculationEnd::kCompleted; }

}  // namespace quandel
