#include "ui/dialog/shown_design.h"

#include "platform/dialog_template.h"
#include "res/resource_ids.h"
#include "ui/dialog/bindings.h"

namespace quandel {

namespace {

ControlKind KindOf(int id) {
  for (const ControlTemplate& control : MainDialogTemplate().controls)
    if (control.id == id) return control.kind;
  return ControlKind::Text;
}

}  // namespace

const std::vector<int>& ResultControls() {
  static const std::vector<int> kIds = [] {
    std::vector<int> ids;
    for (const TextBinding& binding : TextBindings())
      if (KindOf(binding.id) == ControlKind::Text) ids.push_back(binding.id);
    return ids;
  }();
  return kIds;
}

const std::vector<int>& InputControls() {
  static const std::vector<int> kIds = [] {
    std::vector<int> ids;
    for (const ControlTemplate& control : MainDialogTemplate().controls) {
      const bool input = control.kind == ControlKind::Edit || control.kind == ControlKind::ComboBox ||
                         control.kind == ControlKind::RadioButton;
      if (input && control.id > 0) ids.push_back(control.id);
    }
    return ids;
  }();
  return kIds;
}

ShownDesign ReadShownDesign(const Controls& controls) {
  ShownDesign shown;
  shown.inputs.reserve(InputControls().size());
  for (int id : InputControls()) {
    if (KindOf(id) == ControlKind::RadioButton)
      shown.inputs.push_back(controls.IsChecked(id) ? "1" : "0");
    else
      shown.inputs.push_back(controls.GetText(id));
  }
  shown.results.reserve(ResultControls().size());
  for (int id : ResultControls()) shown.results.push_back(controls.GetText(id));
  return shown;
}

void StaleResults::Calculated(CalculationEnd end, const ShownDesign& shown) {
  if (end == CalculationEnd::kCompleted) lastCompleted_ = shown;
}

bool StaleResults::IsStale(const ShownDesign& shown) const { return lastCompleted_ && *lastCompleted_ != shown; }

}  // namespace quandel
