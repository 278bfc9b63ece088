#include "analysis/from_design.h"

#include "calc/materials.h"

namespace quandel::analysis {

Material MaterialOfDesign(const DesignInputs& inputs) {
  Material material = Material::kUnknown;
  for (const Material named : Materials())
    if ((inputs.materialRows & MaterialBit(named)) != 0) material = named;
  return material;
}

AnalysisInput AnalysisInputFromDesign(const DesignInputs& in, const CalculationOutcome& outcome) {
  AnalysisInput a;
  a.topology = in.topology;
  a.vinMinV = in.vinMin;
  a.vinMaxV = in.vinMax;
  a.voutV = in.vout;
  a.ioutA = in.iout;
  a.freqKHz = in.freqKHz;
  a.switchModel = in.switchModel;
  a.rdsOhm = in.rdsOhm;
  a.usatV = in.usatV;
  a.vdiodeV = in.vdiodeV;
  a.wireDiameterMm = in.wireDiameterMm;
  a.currentDensityLimitAPerMm2 = in.currentDensity;
  a.aeMm2 = in.aeMm2;
  a.anMm2 = in.anMm2;
  a.leMm = in.leMm;
  a.veCm3 = in.veCm3;
  a.gapMm = in.gapMm;
  a.material = MaterialOfDesign(in);
  const DesignResults& r = outcome.results;
  if (r.firstPassDone) {
    a.alNH = r.inductanceFactorNH;
    a.permeability = r.permeability;
    a.residualGapMm = r.residualGapMm;
  }
  if (outcome.end != CalculationEnd::kCompleted) return a;
  a.strands = r.strands;
  a.strandsNeeded = r.strandsNeeded;
  a.turns = r.turns;
  a.inductanceUH = r.inductanceUH;
  a.fluxLimitT = r.fluxLimitT;
  a.minimumInductanceUH = r.operatingPoint.minInductanceUH;
  if (r.coreLossKnown) a.coreLossW = r.coreLossW;
  a.askedRipplePercent = r.ripplePercent;
  a.askedCurrentDensityAPerMm2 = in.currentDensity;
  a.windowFill = r.fill;
  a.peakFluxT = r.peakFluxT;
  const quandel::OperatingPoint& op = r.operatingPoint;
  a.atVinMin = SupplyEndInput{op.dutyLo, op.inputCurrentLoA, op.switchDropLoV, op.rmsLoA};
  a.atVinMax = SupplyEndInput{op.dutyHi, op.inputCurrentHiA, op.switchDropHiV, op.rmsHiA};
  return a;
}

}  // namespace quandel::analysis
