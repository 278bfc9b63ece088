#include "analysis/bill_of_materials.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

// IEC 60317-0-1's least breakdown voltages of enamelled round copper wire, as IS 13730-0-1 tabulates them
// (V, twisted pair up to 2.5 mm and the cylinder or foil test outside it): the row of the next larger
// nominal diameter holds for a diameter between two.
struct BreakdownRow {
  double upToMm;
  double grade1V;
  double grade2V;
};
constexpr BreakdownRow kBreakdown[] = {
    {0.041, 275, 550},   {0.051, 325, 650},   {0.061, 375, 700},   {0.071, 425, 700},   {0.081, 500, 900},
    {0.091, 500, 950},   {0.102, 1300, 2700}, {0.112, 1300, 2700}, {0.122, 1500, 2800}, {0.138, 1600, 3000},
    {0.152, 1700, 3200}, {0.173, 1700, 3300}, {0.193, 1800, 3500}, {0.213, 1900, 3700}, {0.234, 2100, 3900},
    {0.274, 2200, 4000}, {0.315, 2200, 4100}, {0.376, 2300, 4400}, {0.417, 2300, 4400}, {0.457, 2400, 4600},
    {0.559, 2500, 4600}, {0.610, 2600, 4800}, {0.711, 2600, 4900}, {2.5, 2700, 5000},
};
// Above 2.5 mm the standard tests one film on a foil wrap.
constexpr BreakdownRow kThickWire = {5.0, 1300, 2500};

}  // namespace

std::optional<double> EnamelBreakdownV(double diameterMm, int grade) {
  if (!(diameterMm > 0) || !std::isfinite(diameterMm)) return std::nullopt;
  const BreakdownRow* row = &kThickWire;
  for (const BreakdownRow& candidate : kBreakdown)
    if (diameterMm <= candidate.upToMm) {
      row = &candidate;
      break;
    }
  return grade == 2 ? row->grade2V : row->grade1V;
}

double HighestWindingVoltageV(Topology topology, double vinMinV, double vinMaxV, double voutV, double vdiodeV) {
  const double diode = std::isfinite(vdiodeV) && vdiodeV > 0 ? vdiodeV : 0;
  if (!std::isfinite(vinMinV) || !std::isfinite(vinMaxV) || !std::isfinite(voutV)) return std::nan("");
  const double high = std::max(vinMinV, vinMaxV), low = std::min(vinMinV, vinMaxV);
  const double volts = topology == Topology::kStepUp ? std::max(high, voutV + diode - low)
                                                     : std::max(high - voutV, voutV + diode);
  return volts > 0 ? volts : std::nan("");
}

LayerInsulation CheckLayerInsulation(double windingVoltageV, double turns, const std::vector<int>& turnsByLayer,
                                     double diameterMm, int grade) {
  LayerInsulation li;
  li.windingVoltageV = Known(windingVoltageV);
  if (turns >= 1 && li.windingVoltageV) li.turnVoltageV = Known(windingVoltageV / turns);
  li.breakdownV = EnamelBreakdownV(diameterMm, grade);
  if (li.breakdownV) li.allowedV = *li.breakdownV / kLayerInsulationSafetyFactor;
  li.singleLayer = turnsByLayer.size() == 1;
  if (turnsByLayer.size() < 2 || !li.turnVoltageV) return li;
  int apart = 0;  // turns between the closest ends of two adjacent layers
  for (std::size_t k = 0; k + 1 < turnsByLayer.size(); ++k)
    apart = std::max(apart, turnsByLayer[k] + turnsByLayer[k + 1] - 1);
  li.layerVoltageV = Known(std::min(apart * *li.turnVoltageV, windingVoltageV));
  li.needed = li.layerVoltageV && li.allowedV && *li.layerVoltageV > *li.allowedV;
  return li;
}

}  // namespace quandel::analysis
