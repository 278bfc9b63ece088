#include "analysis/winding.h"

#include <cmath>

#include "analysis/copper.h"
#include "analysis/wire_table.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr double kPi = 3.141592653589793;
// Metres per millimetre of turn length, for resistivity in Ohm mm2/m.
constexpr double kMillimetresPerMetre = 1000.0;
// A wire within this relative distance of a standard size is that size (the table's decimals).
constexpr double kSizeMatchTolerance = 1e-9;

double ConductorAreaMm2(double diameterMm) { return kPi * diameterMm * diameterMm / 4; }

}  // namespace

std::optional<WireChoice> ChooseWire(double diameterMm, int grade) {
  if (!(diameterMm > 0) || !std::isfinite(diameterMm)) return std::nullopt;
  const RoundWireSize* sizes = RoundWireSizes();
  const std::size_t count = RoundWireSizeCount();
  auto outerOf = [grade](const RoundWireSize& size) { return grade == 2 ? size.grade2OuterMm : size.grade1OuterMm; };
  WireChoice choice;
  choice.conductorMm = diameterMm;
  for (std::size_t i = 0; i < count; ++i) {
    if (sizes[i].conductorMm * (1 + kSizeMatchTolerance) >= diameterMm) {
      choice.standardSizeMm = sizes[i].conductorMm;
      choice.outerMm = outerOf(sizes[i]);
      return choice;
    }
  }
  const RoundWireSize& largest = sizes[count - 1];
  choice.standardSizeMm = diameterMm;
  choice.outerMm = diameterMm + (outerOf(largest) - largest.conductorMm);
  choice.beyondTable = true;
  return choice;
}

std::optional<WindingLayout> LayOutWinding(double turns, double strands, double wireDiameterMm, int grade,
                                           const WindingSpace& space) {
  if (!(turns >= 1) || !(strands >= 1) || !(space.aeMm2 > 0) || !(space.anMm2 > 0)) return std::nullopt;
  const std::optional<WireChoice> wire = ChooseWire(wireDiameterMm, grade);
  if (!wire) return std::nullopt;
  WindingLayout w;
  w.wire = *wire;
  w.turns = turns;
  w.strands = strands;
  const bool bobbin = Positive(space.windingHeightMm);
  w.windingHeightMm = bobbin ? *space.windingHeightMm : std::sqrt(3 * space.anMm2);
  w.windowWidthMm = bobbin && Positive(space.windingWidthMm) ? *space.windingWidthMm : space.anMm2 / w.windingHeightMm;

  const double conductors = turns * strands;
  double perLayer = std::floor(w.windingHeightMm / w.wire.outerMm);
  if (perLayer < 1) perLayer = 1;              // a wire thicker than the window is still one to a layer
  if (perLayer > conductors) perLayer = conductors;  // a part layer spreads over the breadth
  w.conductorsPerLayer = perLayer;
  w.layers = std::ceil(conductors / perLayer);
  w.pitchMm = w.windingHeightMm / perLayer;
  w.buildMm = w.layers * w.wire.outerMm;
  w.buildExceedsWindow = w.buildMm > w.windowWidthMm;
  const double build = w.buildExceedsWindow ? w.windowWidthMm : w.buildMm;

  w.tubeWallKnown = space.tubeWallMm && *space.tubeWallMm >= 0 && std::isfinite(*space.tubeWallMm);
  const double f = w.tubeWallKnown ? *space.tubeWallMm : 0.0;
  w.tubeWallMm = f;
  // A tube outline that does not clear the leg does not describe this bobbin's tube: it is not used.
  const bool roundTube = Positive(space.roundLegDiameterMm) && Positive(space.tubeWidthMm) &&
                         *space.tubeWidthMm >= *space.roundLegDiameterMm;
  const bool rectangularTube = Positive(space.centreLegWidthMm) && Positive(space.centreLegDepthMm) &&
                               Positive(space.tubeWidthMm) && Positive(space.tubeDepthMm) &&
                               *space.tubeWidthMm >= *space.centreLegWidthMm &&
                               *space.tubeDepthMm >= *space.centreLegDepthMm;
  if (roundTube) {
    w.basis = TurnLengthBasis::kLegDimensions;
    w.overTube = w.tubeWallKnown = true;
    w.tubeWallMm = (*space.tubeWidthMm - *space.roundLegDiameterMm) / 2;
    w.meanTurnLengthMm = kPi * (*space.tubeWidthMm + build);
  } else if (rectangularTube) {
    w.basis = TurnLengthBasis::kLegDimensions;
    w.overTube = w.tubeWallKnown = true;
    w.tubeWallMm = (*space.tubeWidthMm - *space.centreLegWidthMm) / 2;
    w.meanTurnLengthMm = 2 * *space.tubeWidthMm + 2 * *space.tubeDepthMm + kPi * build;
  } else if (Positive(space.roundLegDiameterMm)) {
    w.basis = TurnLengthBasis::kLegDimensions;
    w.meanTurnLengthMm = kPi * (*space.roundLegDiameterMm + 2 * f + build);
  } else if (Positive(space.centreLegWidthMm) && Positive(space.centreLegDepthMm)) {
    w.basis = TurnLengthBasis::kLegDimensions;
    w.meanTurnLengthMm = 2 * (*space.centreLegWidthMm + 2 * f) + 2 * (*space.centreLegDepthMm + 2 * f) + kPi * build;
  } else if (space.legShape == LegShape::kRound) {
    w.basis = TurnLengthBasis::kRoundLegEstimate;
    w.meanTurnLengthMm = 2 * std::sqrt(kPi * space.aeMm2) + 2 * kPi * f + kPi * build;
  } else {
    w.basis = TurnLengthBasis::kSquareLegEstimate;
    w.meanTurnLengthMm = 4 * std::sqrt(space.aeMm2) + 8 * f + kPi * build;
  }
  w.resistance20Ohm = DcResistanceOhm(w, 20.0);

  for (double x : {w.windingHeightMm, w.windowWidthMm, w.layers, w.pitchMm, w.buildMm, w.meanTurnLengthMm,
                   w.resistance20Ohm, w.wire.outerMm})
    if (!std::isfinite(x)) return std::nullopt;
  if (!(w.resistance20Ohm > 0)) return std::nullopt;
  return w;
}

double DcResistanceOhm(const WindingLayout& w, double temperatureC) {
  return CopperResistivityOhmMm2PerM(temperatureC) * w.turns * w.meanTurnLengthMm /
         (kMillimetresPerMetre * w.strands * ConductorAreaMm2(w.wire.conductorMm));
}

// Beyond this many layers a list of them says nothing the build does not (it exceeds any window).
constexpr double kMostLayersListed = 1000;
constexpr double kMostTurnsListed = 1e6;

std::vector<int> TurnsByLayer(double turns, double strands, double conductorsPerLayer) {
  const double perLayer = std::floor(conductorsPerLayer / strands + 1e-9);
  if (!(turns >= 1) || !(turns <= kMostTurnsListed) || std::fabs(turns - std::round(turns)) > 1e-9 || !(perLayer >= 1) ||
      !std::isfinite(perLayer))
    return {};
  const double layers = std::ceil(std::round(turns) / perLayer);
  if (!(layers <= kMostLayersListed)) return {};
  const long long n = std::llround(turns), count = std::llround(layers);
  std::vector<int> byLayer(static_cast<std::size_t>(count), static_cast<int>(n / count));
  for (long long i = 0; i < n % count; ++i) ++byLayer[static_cast<std::size_t>(i)];
  return byLayer;
}

double StrandsWithinDensity(double designStrands, double strandsNeeded) {
  // A rounding error's worth above a whole number is that number.
  constexpr double kRelativeSlack = 1e-9;
  if (!(strandsNeeded > 0) || !std::isfinite(strandsNeeded) || !std::isfinite(designStrands)) return designStrands;
  if (strandsNeeded <= designStrands * (1 + kRelativeSlack)) return designStrands;
  const double whole = std::ceil(strandsNeeded * (1 - kRelativeSlack));
  return whole > designStrands ? whole : designStrands;
}

}  // namespace quandel::analysis
