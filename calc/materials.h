// The four ferrite materials the program knows, recognised in a text by case-sensitive substring tests.
#pragma once

#include <string>
#include <string_view>

#include "calc/loss_model.h"

namespace quandel {

struct MaterialLimits {
  Ferrite ferrite;
  const char* name;              // UTF-8; compare through MaterialName()
  double initialPermeability;    // of the ungapped ferrite
  double frequencyCapKHz;        // highest switching frequency accepted for the material
  const char* frequencyCapText;  // what the frequency field becomes when it is capped
  double peakFluxCapT;           // highest peak flux density a design may plan for
  const char* capMessage;        // UTF-8, shown when the frequency is capped
};

// In the order the names are tested: "Россия", "N27", "N87", "PC40".
inline constexpr int kMaterialCount = 4;
const MaterialLimits& MaterialRow(int index);
// The row's name in code page 1251.
const std::string& MaterialName(int index);
// Whether the row's name occurs anywhere in `text` (code page 1251).
bool MentionsMaterial(std::string_view text, int index);

}  // namespace quandel
