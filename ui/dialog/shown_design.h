// What the window shows of a design, and whether its results still belong to its inputs. The results
// are stale once an input differs from what it was when the last completed calculation showed them (or a
// result text changed without one, as a run stopped by a message may leave it); they are fresh again
// after the next completed calculation, or when the inputs are put back as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/design_results.h"
#include "platform/controls.h"

namespace quandel {

struct ShownDesign {
  std::vector<std::string> inputs;   // edit texts, the two lists' texts, each radio button as "0"/"1"
  std::vector<std::string> results;  // the result texts
  bool operator==(const ShownDesign& other) const { return inputs == other.inputs && results == other.results; }
  bool operator!=(const ShownDesign& other) const { return !(*this == other); }
};

// The result texts of the main window: every text control that shows a field of the design sheet.
const std::vector<int>& ResultControls();
// The inputs: every edit box, the core and material lists, every radio button.
const std::vector<int>& InputControls();

ShownDesign ReadShownDesign(const Controls& controls);

class StaleResults {
 public:
  // A calculation has ended and the window shows `shown`: a completed one makes the results fresh.
  void Calculated(CalculationEnd end, const ShownDesign& shown);
  // Whether the results shown do not belong to `shown`'s inputs; false before any completed calculation.
  bool IsStale(const ShownDesign& shown) const;

 private:
  std::optional<ShownDesign> lastCompleted_;
};

}  // namespace quandel
