#include "shapes/standard_winding.h"

namespace quandel::shapes {

void ApplyStandardWinding(const CentreLeg& leg, const std::optional<WindingWindow>& bobbin,
                          std::optional<double> aminMm2, analysis::AnalysisInput& input) {
  input.aminMm2 = aminMm2;
  input.legShape = leg.round ? analysis::LegShape::kRound : analysis::LegShape::kRectangular;
  if (leg.round) {
    input.roundLegDiameterMm = leg.widthMm;
  } else {
    input.centreLegWidthMm = leg.widthMm;
    input.centreLegDepthMm = leg.depthMm;
  }
  if (bobbin) {
    input.windingHeightMm = bobbin->heightMm;
    input.windingWidthMm = bobbin->widthMm;
    input.bobbinName = bobbin->bobbin;
    input.tubeWidthMm = bobbin->tubeWidthMm;
    input.tubeDepthMm = bobbin->tubeDepthMm;
  }
}

}  // namespace quandel::shapes
