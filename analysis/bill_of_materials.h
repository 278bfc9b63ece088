// What to order and what to check on the finished choke: the winding card's bill of materials. The core
// halves, the gap and how it is made, the bobbin, the wire, the turns and layers, the insulation between
// layers where the layer voltage calls for it, and the figures to measure on the finished part.
//
// Insulation between layers. A layer wound back over the one beneath it (the usual progressive winding)
// lays the first turn of one layer under the last turn of the next: between them stand all the turns of
// both layers but one, (n_k + n_(k+1) - 1) times the voltage of a turn, which is the highest voltage across
// the choke over its turns. Two enamel films hold that voltage apart, as in the twisted-pair test of
// IEC 60851-5; IEC 60317-0-1 sets the least breakdown voltage of that test by the wire's grade and nominal
// diameter (the table of IS 13730-0-1, its Indian adoption, taking the next larger nominal diameter's
// figure for a diameter between two). The rule used here: a layer of insulating tape between layers when
// the layer voltage exceeds a tenth of that breakdown voltage; the factor of 10 covers the film's ageing
// at temperature, pinholes and the overshoot of the switching edges.
// The highest voltage across the choke: a boost's is Vin while the switch conducts and Vout + Vd - Vin
// while the diode does, a buck's Vin - Vout and Vout + Vd, over the supply range; the switch's drop is left
// out, which gives the higher figure.
//
// The figures to check: the inductance AL N^2 with the AL tolerance (measured with a small-signal bridge at
// any current up to the operating peak, where the gapped core stays linear below Isat), and the DC
// resistance at 20 degC between the leads' ends (the winding's, scaled by the strand's length with its
// leads over the length in the turns).
// Units: V, mm, uH, A, mOhm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/converter.h"
#include "calc/materials.h"

namespace quandel::analysis {

// The layer voltage may reach a tenth of the enamel's least breakdown voltage before tape is called for.
inline constexpr double kLayerInsulationSafetyFactor = 10.0;

// The least breakdown voltage (V) of two films of enamel on a wire of `diameterMm`, grade 2 (`grade` 2) or
// grade 1 (any other); nullopt for a diameter that is not a positive finite number.
std::optional<double> EnamelBreakdownV(double diameterMm, int grade);

// The highest voltage across the choke over the supply range (V); NaN when an input it needs is unknown.
double HighestWindingVoltageV(Topology topology, double vinMinV, double vinMaxV, double voutV, double vdiodeV);

struct LayerInsulation {
  std::optional<double> windingVoltageV;  // the highest across the choke
  std::optional<double> turnVoltageV;     // per turn
  std::optional<double> layerVoltageV;    // the highest between two adjacent layers; empty for one layer
  std::optional<double> breakdownV;       // the enamel's least breakdown (two films)
  std::optional<double> allowedV;         // breakdown / kLayerInsulationSafetyFactor
  bool singleLayer = false;               // nothing between layers to insulate
  bool needed = false;                    // the layer voltage exceeds the allowed
};

// The rule above for `turnsByLayer` of wire `diameterMm` (enamel `grade`) with `windingVoltageV` across
// `turns` turns; figures that cannot be found are empty, and `needed` stays false without a layer voltage.
LayerInsulation CheckLayerInsulation(double windingVoltageV, double turns, const std::vector<int>& turnsByLayer,
                                     double diameterMm, int grade);

// The items the winding card lists beside the winding's and the gap's own figures (WindingResult,
// GapMakingResult).
struct BillOfMaterials {
  std::string coreName;   // the core as the design names it (UTF-8); empty when it has no name
  std::string shapeName;  // the standard shape it is, when it is one
  Material material = Material::kUnknown;
  std::string bobbinName;  // the standard bobbin the winding is laid out on; empty when none
  std::optional<double> turns;
  LayerInsulation insulation;
  // To check on the finished part.
  std::optional<double> inductanceUH;      // AL N^2
  std::optional<double> inductanceLowUH;   // at AL - tolerance
  std::optional<double> inductanceHighUH;  // at AL + tolerance
  std::optional<double> testCurrentA;      // the highest operating peak: L holds up to it
  std::optional<double> resistance20Mohm;  // DC, 20 degC, between the leads' ends
};

}  // namespace quandel::analysis
