// Which field of the design sheet each control of the main window shows: the data exchange's bindings,
// in the order they are exchanged.
#pragma once

#include <string>
#include <vector>

#include "calc/design_sheet.h"

namespace quandel {

struct TextBinding {
  int id;
  std::string DesignSheet::*field;
};

struct RadioBinding {
  std::vector<int> buttons;  // the group's buttons in template order
  int DesignSheet::*field;
};

// The 47 text bindings in exchange order.
const std::vector<TextBinding>& TextBindings();
// The three radio groups: shape, topology, switch model.
const std::vector<RadioBinding>& RadioBindings();

// The control showing `field`, 0 for a field no control shows.
int ControlShowing(std::string DesignSheet::*field);
// The radio group bound to `field`, empty for a field that is not a radio value.
const std::vector<int>& RadioGroupOf(int DesignSheet::*field);

}  // namespace quandel
