#include "platform/controls.h"

namespace quandel {

void Controls::AddStrings(int id, std::vector<std::string> items) {
  for (const std::string& item : items) AddString(id, item);
}

}  // namespace quandel
