#include "advise/objective.h"

namespace quandel::advise {

const char* ObjectiveCode(Objective objective) {
  switch (objective) {
    case Objective::kSmallest: return "smallest";
    case Objective::kLoss: return "loss";
    case Objective::kTemperature: return "temperature";
    case Objective::kScore: return "score";
  }
  return "smallest";
}

std::optional<Objective> ObjectiveOfCode(std::string_view code) {
  for (const Objective objective : kObjectives)
    if (code == ObjectiveCode(objective)) return objective;
  return std::nullopt;
}

}  // namespace quandel::advise
