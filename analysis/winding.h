// The winding: wire, layers, mean length of turn and DC resistance.
//
// Mean length of turn (W. T. McLyman, "Transformer and Inductor Design Handbook", 3rd ed., Marcel Dekker
// 2004: the turn runs on the bobbin tube of wall F around the centre leg, its corners are arcs of the
// winding build b):
//   rectangular leg a x c:   MLT = 2 (a + 2F) + 2 (c + 2F) + pi b
//   round leg of diameter D: MLT = pi (D + 2F + b)
//   only Ae and An known:    MLT = P + 8F (or 2 pi F) + pi b, P = 4 sqrt(Ae) (square leg) or 2 sqrt(pi Ae)
//                            (round leg), F = 0 unless given.
// A standard bobbin's tube outline (its outside, W x D, or diameter Dt) replaces leg + 2F where the bobbin
// data give it (OpenMagnetics MAS bobbins): MLT = 2 W + 2 D + pi b, or pi (Dt + b).
// The window is taken sqrt(3 An) high and sqrt(An / 3) wide, as the main calculation's fringing model
// does; a bobbin's winding height replaces the height when known (the width is then An / height, or the
// bobbin's own winding width when that is known too).
// Layers: the conductors N n laid floor(h / d_o) to a layer (d_o the enamelled diameter), the winding build
// b = layers d_o (at most the window width in the turn length).
// Resistance: Rdc(T) = rho(T) N MLT / (1000 n pi d^2 / 4) Ohm with IACS copper (copper.h).
#pragma once

#include <optional>
#include <vector>

namespace quandel::analysis {

enum class LegShape { kRectangular, kRound };

// Each end of a strand leaves the winding by this much to its termination, unless the user sets another:
// one strand's length is the turns' length and two leads.
inline constexpr double kDefaultLeadLengthMm = 30.0;
inline constexpr double kHighestLeadLengthMm = 10000.0;

// A strand count that keeps the current density within its limit: the main calculation drops up to a tenth
// of a strand over a whole number (`designStrands`), so its winding may run up to 10 % over the density;
// when `strandsNeeded` exceeds the count made whole, the analysis winds the next whole number above it,
// which is one strand more. `designStrands` itself otherwise, and when `strandsNeeded` is not a positive
// number.
double StrandsWithinDensity(double designStrands, double strandsNeeded);

// The core and bobbin as far as the winding needs them (mm, mm2). Shape dimensions are used when given.
struct WindingSpace {
  double aeMm2 = 0;
  double anMm2 = 0;
  LegShape legShape = LegShape::kRectangular;  // for the estimate from Ae alone
  std::optional<double> centreLegWidthMm;      // a, with the depth: a rectangular leg
  std::optional<double> centreLegDepthMm;      // c
  std::optional<double> roundLegDiameterMm;    // a round leg (ETD, ER, RM, P)
  std::optional<double> tubeWallMm;            // F, the bobbin's tube wall
  std::optional<double> tubeWidthMm;           // the tube's outside across the window (a round tube's diameter)
  std::optional<double> tubeDepthMm;           // and along the leg; with the leg's dimensions, used over F
  std::optional<double> windingHeightMm;       // the bobbin's usable winding height
  std::optional<double> windingWidthMm;        // and the room for the build, used with the height
};

struct WireChoice {
  double conductorMm = 0;      // the design's wire
  double standardSizeMm = 0;   // the nearest IEC 60317 size at or above it
  double outerMm = 0;          // that size's largest enamelled diameter
  bool beyondTable = false;    // thicker than 5 mm: the 5 mm size's enamel added to the wire
};

// The IEC 60317 size for a wire of `diameterMm` with enamel `grade` (2 for grade 2, else grade 1);
// nullopt for a diameter that is not a positive number.
std::optional<WireChoice> ChooseWire(double diameterMm, int grade);

// What the mean turn length was found from.
enum class TurnLengthBasis { kLegDimensions, kSquareLegEstimate, kRoundLegEstimate };

struct WindingLayout {
  WireChoice wire;
  double turns = 0;
  double strands = 0;
  double windingHeightMm = 0;     // breadth of a layer
  double windowWidthMm = 0;       // room for the build
  double conductorsPerLayer = 0;
  double layers = 0;
  double buildMm = 0;             // layers x enamelled diameter
  bool buildExceedsWindow = false;
  double pitchMm = 0;             // layer breadth / conductors per layer
  double tubeWallMm = 0;          // F used (0 when unknown); over a tube outline, its clearance over the leg
  bool tubeWallKnown = false;
  bool overTube = false;          // the turn length runs over the tube outline
  TurnLengthBasis basis = TurnLengthBasis::kSquareLegEstimate;
  double meanTurnLengthMm = 0;
  double resistance20Ohm = 0;
};

// The layout of `turns` turns of `strands` parallel wires of `wireDiameterMm` (enamel `grade`) in
// `space`; nullopt unless turns and strands are at least 1, the wire and areas positive and every figure
// finite.
std::optional<WindingLayout> LayOutWinding(double turns, double strands, double wireDiameterMm, int grade,
                                           const WindingSpace& space);

// DC resistance (Ohm) of the layout at `temperatureC`.
double DcResistanceOhm(const WindingLayout& layout, double temperatureC);

// The whole turns of each layer, as even as they go (26 turns, 7 to a layer: 7 + 7 + 6 + 6), a turn's
// strands side by side in one layer; empty when the turns are no whole number, no whole turn fits a layer
// (fewer conductors to a layer than strands) or there would be over 1,000 layers.
std::vector<int> TurnsByLayer(double turns, double strands, double conductorsPerLayer);

}  // namespace quandel::analysis
