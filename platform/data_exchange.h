// Copying between a window's controls and the fields of its record, one binding at a time, in either
// direction. Fields into controls: a text control that already shows exactly the field's text is left
// alone (so the caret does not jump); a radio value outside its group clears every button. Controls into
// fields: a text field takes the control's whole text; a radio value becomes the index of the checked
// button, or -1 when none is checked.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

namespace quandel {

enum class Exchange { kFieldsToControls, kControlsToFields };

void ExchangeText(Controls& controls, Exchange direction, int id, std::string& field);
void ExchangeRadio(Controls& controls, Exchange direction, const std::vector<int>& group, int& value);

}  // namespace quandel
