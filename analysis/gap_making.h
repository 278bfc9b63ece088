// How the gap is made: what to grind or buy so that the gapped set holds the total non-magnetic gap g of
// the magnetic path that the calculation works with.
//
//   centre leg of one half ground:   that half's centre leg ground down by g, the other half flat;
//   centre leg of both halves ground: each half's centre leg ground down by g / 2;
//   a spacer under every leg:        a non-magnetic spacer of g / 2 between the halves. It sits in the
//                                    centre leg's path and again in the outer legs' return path, so the
//                                    flux crosses it twice: the path holds 2 x g / 2 = g.
// The set, gapped so, should measure the calculation's AL (at the typed gap) within the AL tolerance.
//
// The calculation's gap model (calc/inductor_design.h) takes the whole gap in the centre leg with McLyman's
// fringing factor F = 1 + (g / sqrt(Ae)) ln(2 h / g) (W. T. McLyman, "Transformer and Inductor Design
// Handbook", 3rd ed., Marcel Dekker 2004, ch. 8). A spacer splits the gap over the centre and outer legs,
// whose fringing differs; the model is kept as it is, and the result says it assumes a centre-leg gap.
// McLyman derives the factor for a gap that is short against the leg's cross-section; the rule of thumb
// that goes with it keeps the gap under about a tenth of the leg's side, sqrt(Ae) / 10 (at that gap F is
// already 1 + 0.1 ln(2 h / g), about 1.3 on an EI 28). A longer gap is flagged: the fringing factor, and
// with it AL, is then the model's least certain figure.
// Units: mm, mm2, nH, %.
#pragma once

#include <optional>

namespace quandel::analysis {

enum class GapMaking { kCentreLegOneHalf, kCentreLegBothHalves, kSpacer };

// The rule-of-thumb limit of the gap against the leg's side: gap <= sqrt(Ae) / kFringingRuleDivisor.
inline constexpr double kFringingRuleDivisor = 10.0;

struct GapMakingResult {
  GapMaking making = GapMaking::kCentreLegOneHalf;
  double totalGapMm = 0;
  int groundHalves = 0;                         // 1, 2, or 0 for a spacer (or no gap)
  std::optional<double> grindDepthPerHalfMm;    // depth of each ground half's centre leg
  std::optional<double> spacerThicknessMm;      // with a spacer
  std::optional<double> targetAlNH;             // what the gapped set should measure
  std::optional<double> targetAlLowNH;          // ... within the AL tolerance
  std::optional<double> targetAlHighNH;
  std::optional<double> fringingFactor;         // McLyman's F at the gap, as the calculation uses it
  std::optional<double> fringingRuleLimitMm;    // sqrt(Ae) / 10
  bool gapBeyondFringingRule = false;           // gap > sqrt(Ae) / 10
  bool modelAssumesCentreLeg = false;           // a spacer: the model's fringing is the centre leg's
};

// `gapMm` made as `making` on a core of `aeMm2`, `anMm2` (for the fringing factor), with `alNH` the
// calculation's AL at that gap (NaN when unknown) and the AL tolerance in %; nullopt for a gap that is
// not a finite number at least 0. Figures that need Ae, An or AL are empty without them.
// What a spacer under every leg would be for the gap `gapMm`: half of it (the flux crosses it twice);
// nullopt for a gap that is not above zero.
std::optional<double> SpacerPerLegMm(double gapMm);

std::optional<GapMakingResult> MakeGap(GapMaking making, double gapMm, double aeMm2, double anMm2, double alNH,
                                       double alTolerancePercent);

}  // namespace quandel::analysis
