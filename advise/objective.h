// What the adviser's ranking puts first.
//   smallest     the smallest core (effective volume Ve) that keeps a margin below every hard limit
//                (margin.h), ties by the lower total loss; then the cores that pass without that margin, in
//                the same order. An engineer builds the smallest core that works with room to spare.
//   loss         the lowest total loss (core + copper at the hotter supply end), ties by the smaller Ve
//   temperature  the lowest temperature of the hottest point, ties by the lower total loss, then Ve
//   score        the weighted score of loss and size (score.h)
// Further ties go to the name.
#pragma once

#include <optional>
#include <string_view>

namespace quandel::advise {

enum class Objective { kSmallest, kLoss, kTemperature, kScore };

inline constexpr Objective kDefaultObjective = Objective::kSmallest;
inline constexpr Objective kObjectives[] = {Objective::kSmallest, Objective::kLoss, Objective::kTemperature,
                                            Objective::kScore};

// "smallest", "loss", "temperature", "score": as the command line and the JSON write them.
const char* ObjectiveCode(Objective objective);
std::optional<Objective> ObjectiveOfCode(std::string_view code);

}  // namespace quandel::advise
