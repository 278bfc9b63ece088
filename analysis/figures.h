// The analysis's figures at one end of the supply range, declared once: key (as in the JSON), unit, the
// decimals the user reads it with, and where it sits in the result. The window's rows, the report, the
// command line's text and JSON and the tests' finite-number check read the figures through this list.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/decimal_text.h"

namespace quandel::analysis {

enum class EndFigureId {
  kCoreLoss,
  kCopperDcLoss,
  kCopperAcLoss,
  kCopperLoss,
  kTotalLoss,
  kCopperTemperature,
  kWindingResistance,
  kSkinDepth,
  kDowellPhi,
  kFundamentalAcFactor,
  kEffectiveAcFactor,
  kHarmonicsSummed,
  kTemperatureRise,
  kTemperature,
  kCurrentDensity,
};

struct EndFigure {
  EndFigureId id;
  const char* key;
  const char* unit;
  int decimals;
  std::optional<double> SupplyEndResult::*value;
  bool inJson;  // the JSON form lists it (the current density came later and stays out of it)
};

inline constexpr EndFigure kEndFigures[] = {
    {EndFigureId::kCoreLoss, "core_loss_w", "W", 3, &SupplyEndResult::coreLossW, true},
    {EndFigureId::kCopperDcLoss, "copper_dc_loss_w", "W", 3, &SupplyEndResult::copperDcLossW, true},
    {EndFigureId::kCopperAcLoss, "copper_ac_loss_w", "W", 3, &SupplyEndResult::copperAcLossW, true},
    {EndFigureId::kCopperLoss, "copper_loss_w", "W", 3, &SupplyEndResult::copperLossW, true},
    {EndFigureId::kTotalLoss, "total_loss_w", "W", 3, &SupplyEndResult::totalLossW, true},
    {EndFigureId::kCopperTemperature, "copper_temperature_c", "degC", 0, &SupplyEndResult::copperTemperatureC, true},
    {EndFigureId::kWindingResistance, "winding_resistance_mohm", "mOhm", 3, &SupplyEndResult::windingResistanceMohm,
     true},
    {EndFigureId::kSkinDepth, "skin_depth_mm", "mm", 3, &SupplyEndResult::skinDepthMm, true},
    {EndFigureId::kDowellPhi, "dowell_phi", "", 2, &SupplyEndResult::dowellPhi, true},
    {EndFigureId::kFundamentalAcFactor, "fundamental_ac_factor", "", 2, &SupplyEndResult::fundamentalAcFactor, true},
    {EndFigureId::kEffectiveAcFactor, "effective_ac_factor", "", 2, &SupplyEndResult::effectiveAcFactor, true},
    {EndFigureId::kHarmonicsSummed, "harmonics_summed", "", 0, &SupplyEndResult::harmonicsSummed, true},
    {EndFigureId::kTemperatureRise, "temperature_rise_k", "K", 1, &SupplyEndResult::temperatureRiseK, true},
    {EndFigureId::kTemperature, "temperature_c", "degC", 0, &SupplyEndResult::temperatureC, true},
    {EndFigureId::kCurrentDensity, "current_density_a_per_mm2", "A/mm2", 3, &SupplyEndResult::currentDensityAPerMm2,
     false},
};

// The list is in the order of the ids, so that an id finds its figure directly.
constexpr bool InIdOrder() {
  int i = 0;
  for (const EndFigure& figure : kEndFigures)
    if (static_cast<int>(figure.id) != i++) return false;
  return i == static_cast<int>(EndFigureId::kCurrentDensity) + 1;
}
static_assert(InIdOrder(), "kEndFigures must list every EndFigureId once, in order");

constexpr const EndFigure& EndFigureOf(EndFigureId id) { return kEndFigures[static_cast<int>(id)]; }

// The figure at `end`, empty when not known.
inline const std::optional<double>& EndValue(const SupplyEndResult& end, EndFigureId id) {
  return end.*EndFigureOf(id).value;
}

// The figure at `end` with its decimals ("0.212"); "—" when not known.
inline std::string EndFigureText(const SupplyEndResult& end, EndFigureId id) {
  return FormatDecimal(EndValue(end, id), EndFigureOf(id).decimals);
}

}  // namespace quandel::analysis
