// quandel-calc --fields: every field of the design sheet with what it is: its kind (input, core data,
// result), unit, the label the window shows beside it, and the values it accepts (the numbers of the
// shape, topology and switch-model radio groups, the material list).
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace quandel {

struct FieldDescription {
  std::string name;      // as --set and the JSON objects name it
  std::string kind;      // "input", "core data", "result" or "internal"
  std::string unit;      // "" for none
  std::string label;     // the window's label (UTF-8)
  std::string accepted;  // the values it takes; "" for a result
};

// One description for every field of FieldNames(), in that order.
std::vector<FieldDescription> DescribeFields();

}  // namespace quandel
