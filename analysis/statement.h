// What a model tells the user, without its words: a kind and the figures its text names. The texts layer
// (texts/) words it, in the user's language; the models never build a sentence.
//   figures  the numbers the kind's text names, in the order its comment lists them (units as the model's)
//   name     a model's, standard's or material's name the text cites as it is ("Maniktala, 2012", "N87")
//   maker    a second name some texts cite: the maker of that material ("TDK")
//   corner   the worst-case corner the text names, when it names one
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "analysis/worst_case.h"

namespace quandel::analysis {

// A worst-case corner as a text names it: the supply end and its voltage, the AL corner with the tolerance,
// and the temperature (left out where the text does not name it).
struct CornerFigures {
  SupplyCorner supply = SupplyCorner::kVinMin;
  std::optional<double> vinV;
  InductanceCorner inductance = InductanceCorner::kNominal;
  double tolerancePercent = 0;
  std::optional<double> temperatureC;
  bool withTemperature = true;
};

inline CornerFigures CornerOf(const WorstCaseCell& cell, double tolerancePercent, bool withTemperature = true) {
  CornerFigures c;
  c.supply = cell.supply;
  c.vinV = cell.vinV;
  c.inductance = cell.inductanceCorner;
  c.tolerancePercent = tolerancePercent;
  c.temperatureC = cell.temperatureC;
  c.withTemperature = withTemperature;
  return c;
}

template <class Kind>
struct Statement {
  Statement() = default;
  Statement(Kind k, std::vector<double> f = {}, const char* n = nullptr,
            std::optional<CornerFigures> c = std::nullopt)
      : kind(k), figures(std::move(f)), name(n), corner(std::move(c)) {}

  Kind kind{};
  std::vector<double> figures;
  const char* name = nullptr;
  std::optional<CornerFigures> corner;
  const char* maker = nullptr;
};

}  // namespace quandel::analysis
