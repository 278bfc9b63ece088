#include "calc/calculation.h"

#include "calc/inductor_design.h"
#include "calc/loss_model.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "platform/cp1251.h"

namespace quandel {

namespace {

template <double DesignResults::*kMember>
double Result(const DesignResults& r) {
  return r.*kMember;
}

template <double OperatingPoint::*kMember>
double AtOperatingPoint(const DesignResults& r) {
  return r.operatingPoint.*kMember;
}

void WriteTexts(DesignSheet& s, const DesignResults& r, const std::vector<ResultTextRule>& rules) {
  for (const ResultTextRule& rule : rules) FormatFixedInto(rule.value(r), rule.decimals, s.*rule.field);
}

void WriteResults(DesignSheet& s, const DesignInputs& in, const CalculationOutcome& out) {
  const DesignResults& r = out.results;
  s.m_dMu = r.permeability;
  if (out.end == CalculationEnd::kFrequencyCapped) {
    s.m_strFreq = MaterialRow(out.notices[0].material).frequencyCapText;
    return;
  }
  if (r.rippleLimited) s.m_strRipple = FormatFixed(r.ripplePercent, 0);
  // The loss model was run in limit mode.
  s.m_nLossMode = 0;
  s.m_dPv = kTargetLossDensity;
  s.m_dB = r.fluxAmplitudeLimitT;
  static const std::string kBefore = Cp1251("(не более ");
  s.m_strBLimit.assign(kBefore);
  s.m_strBLimit += FormatFixed(r.fluxLimitT, 3);
  s.m_strBLimit += " T)";
  if (r.firstPassDone) WriteTexts(s, r, FirstPassResultTexts());
  if (r.passTextsDone) WriteTexts(s, r, PassResultTexts());
  if (out.end != CalculationEnd::kCompleted) return;

  WriteInductance(r.operatingPoint.minInductanceUH, s.m_strLmin, s.m_strLminUnit);
  WriteInductance(r.inductanceUH, s.m_strL, s.m_strLUnit);
  if (in.switchModel == SwitchModel::kChannelResistance) FormatFixedInto(r.switchDropV, 3, s.m_strUsat);
  // The loss model in loss mode.
  s.m_dB = r.fluxAmplitudeT;
  s.m_nLossMode = 1;
  s.m_dPv = r.lossDensity;
  if (r.coreLossKnown) {
    s.m_dLoss = r.coreLossW;
    FormatFixedInto(r.coreLossW, 3, s.m_strCoreLoss);
  }
  WriteTexts(s, r, CompletedResultTexts());
  static const std::string kCalculated = Cp1251(" (расчет)");
  FormatFixedInto(r.fill, 3, s.m_strFill);
  s.m_strFill += kCalculated;
}

}  // namespace

const std::vector<ResultTextRule>& CompletedResultTexts() {
  static const std::vector<ResultTextRule> k = {
      {&DesignSheet::m_strTurns, Result<&DesignResults::turns>, 0},
      {&DesignSheet::m_strBpk, Result<&DesignResults::peakFluxT>, 3},
      {&DesignSheet::m_strIinLo, AtOperatingPoint<&OperatingPoint::inputCurrentLoA>, 3},
      {&DesignSheet::m_strIinHi, AtOperatingPoint<&OperatingPoint::inputCurrentHiA>, 3},
      {&DesignSheet::m_strIpkLo, AtOperatingPoint<&OperatingPoint::peakLoA>, 3},
      {&DesignSheet::m_strIpkHi, AtOperatingPoint<&OperatingPoint::peakHiA>, 3},
      {&DesignSheet::m_strDutyLo, AtOperatingPoint<&OperatingPoint::dutyLo>, 4},
      {&DesignSheet::m_strDutyHi, AtOperatingPoint<&OperatingPoint::dutyHi>, 4},
      {&DesignSheet::m_strIcapRms, AtOperatingPoint<&OperatingPoint::capacitorRmsA>, 3},
      {&DesignSheet::m_strStrands, Result<&DesignResults::strands>, 0},
      {&DesignSheet::m_strJmax, Result<&DesignResults::currentDensityMax>, 3},
  };
  return k;
}

const std::vector<ResultTextRule>& FirstPassResultTexts() {
  static const std::vector<ResultTextRule> k = {
      {&DesignSheet::m_strMuEff, Result<&DesignResults::effectivePermeability>, 1},
      {&DesignSheet::m_strAL, Result<&DesignResults::inductanceFactorNH>, 1},
  };
  return k;
}

const std::vector<ResultTextRule>& PassResultTexts() {
  static const std::vector<ResultTextRule> k = {
      {&DesignSheet::m_strGapRequired, Result<&DesignResults::gapRequiredMm>, 3},
      {&DesignSheet::m_strRippleLo, Result<&DesignResults::rippleLoPercent>, 1},
      {&DesignSheet::m_strRippleHi, Result<&DesignResults::rippleHiPercent>, 1},
  };
  return k;
}

unsigned NamedMaterialRows(const std::string& materialText) {
  unsigned rows = 0;
  for (const Material material : Materials())
    if (MentionsMaterial(materialText, material)) rows |= MaterialBit(material);
  return rows;
}

DesignInputs ReadDesignInputs(DesignSheet& s) {
  DesignInputs in;
  s.m_dAe = ParseField(s.m_strAe);
  s.m_dAn = ParseField(s.m_strAn);
  s.m_dLe = ParseField(s.m_strLe);
  s.m_dVe = ParseField(s.m_strVe);
  s.m_dMu = ParseFieldInt(s.m_strMu);
  in.aeMm2 = s.m_dAe;
  in.anMm2 = s.m_dAn;
  in.leMm = s.m_dLe;
  in.veCm3 = s.m_dVe;
  in.mu = s.m_dMu;
  in.vinMin = ParseField(s.m_strVinMin);
  in.vinMax = ParseField(s.m_strVinMax);
  in.vout = ParseField(s.m_strVout);
  in.iout = ParseField(s.m_strIout);
  in.ripplePercent = ParseField(s.m_strRipple);
  in.freqKHz = ParseField(s.m_strFreq);
  in.rdsOhm = ParseField(s.m_strRds);
  in.usatV = ParseField(s.m_strUsat);
  in.vdiodeV = ParseField(s.m_strVdiode);
  in.currentDensity = ParseField(s.m_strJ);
  in.wireDiameterMm = ParseField(s.m_strWireD);
  in.gapMm = ParseField(s.m_strGap);
  // Any radio value other than step-down computes as step-up, any other than Rds(on) as Usat.
  in.topology = s.m_nTopology == kStepDown ? Topology::kStepDown : Topology::kStepUp;
  in.switchModel =
      s.m_nSwitchModel == kByChannelResistance ? SwitchModel::kChannelResistance : SwitchModel::kSaturationVoltage;
  in.materialRows = NamedMaterialRows(s.m_strMaterial);
  in.previousFluxAmplitudeT = s.m_dB;
  return in;
}

CalculationOutcome RunCalculation(DesignSheet& sheet, DesignInputs* inputs) {
  const DesignInputs in = ReadDesignInputs(sheet);
  CalculationOutcome out = CalculateDesign(in);
  WriteResults(sheet, in, out);
  if (inputs != nullptr) *inputs = in;
  return out;
}

void WriteInductance(double inductanceUH, std::string& value, std::string& unit) {
  static const std::string kMicro = Cp1251("мкГн"), kMilli = Cp1251("мГн");
  if (inductanceUH < 1000) {
    FormatFixedInto(inductanceUH, 3, value);
    unit = kMicro;
  } else {
    FormatFixedInto(inductanceUH / 1000, 3, value);
    unit = kMilli;
  }
}

void CalcFerriteLoss(DesignSheet& s) {
  s.m_dPv = kTargetLossDensity;
  double f = ParseField(s.m_strFreq);
  if (f < kLowestTableFreqKHz) f = kLowestTableFreqKHz;
  for (const Material ferrite : Materials()) {
    if (!MentionsMaterial(s.m_strMaterial, ferrite)) continue;
    if (s.m_nLossMode == 0) {
      s.m_dB = LimitFluxAmplitude(ferrite, f, s.m_dPv);
    } else {
      s.m_dPv = LossDensity(ferrite, f, s.m_dB);
      s.m_dLoss = s.m_dPv / 1000 * s.m_dVe;  // mW/cm3 x cm3 = mW; / 1000 gives W
      s.m_strCoreLoss = FormatFixed(s.m_dLoss, 3);
    }
  }
}

}  // namespace quandel
