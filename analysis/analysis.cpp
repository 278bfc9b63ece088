#include "analysis/analysis.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "analysis/copper_loss.h"
#include "analysis/decimal_text.h"
#include "analysis/wire_gauge.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr double kMilliohmsPerOhm = 1000.0;
constexpr double kNanohenriesPerMicrohenry = 1000.0;

// Temperatures the copper model holds for: its linear resistivity reaches zero at -234.5 degC, and
// above the runaway limit nothing is left to analyse.
constexpr double kLowestTemperatureC = -200.0;
bool UsableTemperature(double t) { return t >= kLowestTemperatureC && t <= kRunawayTemperatureC; }

// The options with anything unusable replaced by its default, each replacement noted.
AnalysisOptions OptionsAsUsed(const AnalysisOptions& options, std::vector<Note>& notes) {
  const AnalysisOptions defaults;
  AnalysisOptions used = options;
  if (!UsableTemperature(options.ambientC)) {
    used.ambientC = defaults.ambientC;
    notes.push_back({NoteKind::kAmbientOutOfRange, {kLowestTemperatureC, kRunawayTemperatureC, defaults.ambientC}});
  }
  used.alTolerancePercent = std::fabs(options.alTolerancePercent);
  if (!(used.alTolerancePercent < 100)) {
    used.alTolerancePercent = defaults.alTolerancePercent;
    notes.push_back({NoteKind::kToleranceOutOfRange, {defaults.alTolerancePercent}});
  }
  if (!UsableTemperature(options.maxTemperatureC)) {
    used.maxTemperatureC = defaults.maxTemperatureC;
    notes.push_back(
        {NoteKind::kMaxTemperatureOutOfRange, {kLowestTemperatureC, kRunawayTemperatureC, defaults.maxTemperatureC}});
  }
  used.wireGrade = options.wireGrade == 2 ? 2 : 1;
  if (!(options.marginalPercent > 0 && options.marginalPercent <= 100)) {
    used.marginalPercent = defaults.marginalPercent;
    notes.push_back({NoteKind::kMarginalShareOutOfRange, {defaults.marginalPercent}});
  }
  if (used.currentLimitA && !Positive(*used.currentLimitA)) {
    used.currentLimitA.reset();
    notes.push_back({NoteKind::kCurrentLimitNotPositive});
  }
  if (used.measuredAlNH && !Positive(*used.measuredAlNH)) {
    used.measuredAlNH.reset();
    notes.push_back({NoteKind::kMeasuredAlNotPositive});
  }
  const bool inductanceGiven = used.measuredInductanceUH.has_value(), turnsGiven = used.measuredTurns.has_value();
  if (inductanceGiven || turnsGiven) {
    const bool usable = inductanceGiven && turnsGiven && Positive(*used.measuredInductanceUH) &&
                        *used.measuredTurns >= 1 && std::isfinite(*used.measuredTurns);
    if (used.measuredAlNH) {
      if (usable) notes.push_back({NoteKind::kCalibrationByAl});
      used.measuredInductanceUH.reset();
      used.measuredTurns.reset();
    } else if (!usable) {
      used.measuredInductanceUH.reset();
      used.measuredTurns.reset();
      notes.push_back({NoteKind::kCalibrationIncomplete});
    }
  }
  return used;
}

SupplyPoint MainSupplyPointOf(double vinV, const SupplyEndInput& end) {
  return SupplyPoint{vinV, end.dutyCycle, end.inputCurrentA, end.switchDropV};
}

double NominalInductanceUH(const AnalysisInput& in) {
  if (Positive(in.inductanceUH)) return in.inductanceUH;
  return in.alNH * in.turns * in.turns / kNanohenriesPerMicrohenry;
}

WindingSpace SpaceOf(const AnalysisInput& in) {
  WindingSpace space;
  space.aeMm2 = in.aeMm2;
  space.anMm2 = in.anMm2;
  space.legShape = in.legShape;
  space.centreLegWidthMm = in.centreLegWidthMm;
  space.centreLegDepthMm = in.centreLegDepthMm;
  space.roundLegDiameterMm = in.roundLegDiameterMm;
  space.tubeWallMm = in.tubeWallMm;
  space.tubeWidthMm = in.tubeWidthMm;
  space.tubeDepthMm = in.tubeDepthMm;
  space.windingHeightMm = in.windingHeightMm;
  space.windingWidthMm = in.windingWidthMm;
  return space;
}

constexpr double kCircleAreaPerSquaredDiameter = 3.141592653589793 / 4;
// Annealed copper, IEC 60028: 8.89 g/cm3 = 8.89e-3 g/mm3.
constexpr double kCopperGramsPerMm3 = 8.89e-3;
constexpr double kMillimetresPerMetre = 1000.0;

void FillWinding(const std::optional<WindingLayout>& layout, const AnalysisOptions& o, WindingResult& w) {
  if (!layout) return;
  if (const std::optional<AwgSize> awg = NearestAwg(layout->wire.conductorMm)) {
    w.wireAwg = awg->gauge;
    w.wireAwgDiameterMm = awg->diameterMm;
  }
  const double lead = Positive(o.leadLengthMm) ? o.leadLengthMm : 0;
  const double strandMm = layout->turns * layout->meanTurnLengthMm + 2 * lead;
  w.wireLengthM = Known(strandMm / kMillimetresPerMetre);
  const double d = layout->wire.conductorMm;
  w.copperMassG = Known(layout->strands * kCircleAreaPerSquaredDiameter * d * d * strandMm * kCopperGramsPerMm3);
  w.turnsByLayer = TurnsByLayer(layout->turns, layout->strands, layout->conductorsPerLayer);
  w.standardWireDiameterMm = layout->wire.standardSizeMm;
  w.wireOuterDiameterMm = layout->wire.outerMm;
  w.wireBeyondTable = layout->wire.beyondTable;
  w.windingHeightMm = layout->windingHeightMm;
  w.windowWidthMm = layout->windowWidthMm;
  w.strands = layout->strands;
  w.conductorsPerLayer = layout->conductorsPerLayer;
  w.turnsPerLayer = Known(layout->conductorsPerLayer / layout->strands);
  w.layers = layout->layers;
  w.buildMm = layout->buildMm;
  w.buildExceedsWindow = layout->buildExceedsWindow;
  w.meanTurnLengthMm = layout->meanTurnLengthMm;
  w.turnLengthBasis = layout->basis;
  w.tubeWallKnown = layout->tubeWallKnown;
  w.resistance20Mohm = Known(layout->resistance20Ohm * kMilliohmsPerOhm);
}

// The core loss of `base` at another temperature. The fitted model's temperature factor is
// exp(c1 t + c2 t^2), t = T - Tref (calc/fitted_loss.h), so the loss found once is rescaled instead of
// evaluating the iGSE again at every step of the thermal solution; the table's loss has no temperature.
std::optional<CoreLossFigure> AtTemperature(const CoreLossCore& core, const std::optional<CoreLossFigure>& base,
                                            double temperatureC) {
  if (!base || base->model != CoreLossModel::kFitted || !core.fitted || !base->modelTemperatureC) return base;
  if (!std::isfinite(temperatureC)) return std::nullopt;
  const FittedLossModel& m = *core.fitted;
  const double modelC = std::clamp(temperatureC, m.validity.minTemperatureC, m.validity.maxTemperatureC);
  auto exponent = [&m](double c) {
    const double t = c - m.referenceTemperatureC;
    return m.temperatureLinearPerK * t + m.temperatureQuadraticPerK2 * t * t;
  };
  CoreLossFigure f = *base;
  f.lossW = base->lossW * std::exp(exponent(modelC) - exponent(*base->modelTemperatureC));
  f.modelTemperatureC = modelC;
  f.temperatureClamped = modelC != temperatureC;
  if (!std::isfinite(f.lossW)) return std::nullopt;
  return f;
}

// Losses, temperature and waveform at one supply end: the core's loss and the copper's, each at the
// temperature they reach together.
SupplyEndResult AnalyzeEnd(SupplyCorner end, const Converter& converter, const SupplyPoint& supply,
                           double inductanceUH, const AnalysisInput& in, const AnalysisOptions& options,
                           const std::optional<WindingLayout>& layout, double thermalResistanceKPerW,
                           const CoreLossCore& core) {
  SupplyEndResult r;
  r.end = end;
  r.vinV = Known(supply.vinV);
  r.operatingPoint = SolveOperatingPoint(converter, supply, inductanceUH);
  if (!r.operatingPoint) return r;
  const OperatingPoint& point = *r.operatingPoint;
  r.waveform = WaveformOf(point, in.turns, in.aeMm2);
  auto setCoreLoss = [&](std::optional<CoreLossFigure> figure) {
    r.coreLoss = std::move(figure);
    r.coreLossW = r.coreLoss ? Known(r.coreLoss->lossW) : std::nullopt;
  };
  if (!layout) {
    setCoreLoss(CoreLossAt(core, point, options.maxTemperatureC));
    return r;
  }

  const CurrentSpectrum spectrum = SpectrumOf(point);
  CopperLoss loss;  // the last ones the thermal solution asked for: at its equilibrium when it settles
  const std::optional<CoreLossFigure> base = CoreLossAt(core, point, options.ambientC);
  std::optional<CoreLossFigure> coreLoss;
  const ThermalEquilibrium thermal =
      SolveThermalEquilibrium(options.ambientC, thermalResistanceKPerW, 0.0, [&](double temperatureC) {
        loss = CopperLossAt(*layout, spectrum, converter.freqKHz, temperatureC);
        coreLoss = AtTemperature(core, base, temperatureC);
        return coreLoss ? coreLoss->lossW + loss.totalW : kNotKnown;
      });
  r.thermalOutcome = thermal.outcome;
  double copperTemperatureC = options.maxTemperatureC;
  if (thermal.outcome == ThermalOutcome::kSettled) {
    copperTemperatureC = thermal.temperatureC;
    r.temperatureC = Known(thermal.temperatureC);
    r.temperatureRiseK = Known(thermal.temperatureC - options.ambientC);
  }
  if (thermal.lossEvaluations == 0 || loss.temperatureC != copperTemperatureC) {
    loss = CopperLossAt(*layout, spectrum, converter.freqKHz, copperTemperatureC);
    coreLoss = AtTemperature(core, base, copperTemperatureC);
  }
  setCoreLoss(coreLoss);
  r.copperTemperatureC = copperTemperatureC;
  r.windingResistanceMohm = Known(loss.resistanceOhm * kMilliohmsPerOhm);
  r.skinDepthMm = Known(loss.skinDepthMm);
  r.dowellPhi = Known(loss.phi);
  r.fundamentalAcFactor = Known(loss.fundamentalFactor);
  r.effectiveAcFactor = Known(loss.effectiveAcFactor);
  r.harmonicsSummed = static_cast<double>(spectrum.count);
  r.copperDcLossW = Known(loss.dcW);
  r.copperAcLossW = Known(loss.acW);
  r.copperLossW = Known(loss.totalW);
  if (r.coreLossW && r.copperLossW) r.totalLossW = Known(*r.coreLossW + loss.totalW);
  if (!r.copperDcLossW || !r.copperAcLossW || !r.copperLossW) {
    r.copperDcLossW = r.copperAcLossW = r.copperLossW = r.totalLossW = std::nullopt;
  }
  return r;
}

// The supply range between the ends: each point's core loss at the temperature it reaches, with the copper
// loss taken between the two ends' in proportion to Vin (the ends' own figures are the ends' results).
void FillScanLosses(const SupplyEndResult& lo, const SupplyEndResult& hi, const AnalysisOptions& options,
                    double thermalResistanceKPerW, const CoreLossCore& core, SupplyScan& scan) {
  for (std::size_t i = 0; i < scan.points.size(); ++i) {
    ScanPoint& p = scan.points[i];
    if (!p.operatingPoint) continue;
    if (p.supplyEnd) {
      const SupplyEndResult& end = i == 0 ? lo : hi;
      p.coreLoss = end.coreLoss;
      p.temperatureC = end.temperatureC;
      continue;
    }
    std::optional<double> copperW;
    // The ends' copper losses are at their own temperatures only when both settled.
    const bool settled =
        lo.thermalOutcome == ThermalOutcome::kSettled && hi.thermalOutcome == ThermalOutcome::kSettled;
    if (settled && lo.copperLossW && hi.copperLossW && lo.vinV && hi.vinV && *hi.vinV > *lo.vinV) {
      const double share = (p.vinV - *lo.vinV) / (*hi.vinV - *lo.vinV);
      copperW = Known(*lo.copperLossW + (*hi.copperLossW - *lo.copperLossW) * share);
    }
    const std::optional<CoreLossFigure> base = CoreLossAt(core, *p.operatingPoint, options.ambientC);
    double temperatureC = options.maxTemperatureC;
    if (copperW && Positive(thermalResistanceKPerW)) {
      const ThermalEquilibrium thermal =
          SolveThermalEquilibrium(options.ambientC, thermalResistanceKPerW, *copperW, [&](double t) {
            const std::optional<CoreLossFigure> coreLoss = AtTemperature(core, base, t);
            return coreLoss ? coreLoss->lossW : kNotKnown;
          });
      if (thermal.outcome == ThermalOutcome::kSettled) {
        temperatureC = thermal.temperatureC;
        p.temperatureC = Known(temperatureC);
      }
    }
    p.coreLoss = AtTemperature(core, base, temperatureC);
  }
  SummarizeScan(scan);
}

// The RMS current over the copper's cross-section (all strands), as the main calculation finds its
// highest current density.
std::optional<double> CurrentDensityAPerMm2(double rmsA, double strands, double wireDiameterMm) {
  constexpr double kPi = 3.141592653589793;
  if (!(strands > 0) || !(wireDiameterMm > 0)) return std::nullopt;
  const double strandArea = wireDiameterMm * wireDiameterMm * 0.25 * kPi;
  const double copperArea = strands * strandArea;
  return Known(rmsA / copperArea);
}

// The hot temperature: the user's maximum, or the design's own temperature when that is higher (at a
// supply end or inside the range).
double HotTemperatureC(const AnalysisOptions& options, const SupplyEndResult& lo, const SupplyEndResult& hi,
                       const SupplyScan& scan) {
  double hot = options.maxTemperatureC;
  for (const SupplyEndResult* end : {&lo, &hi})
    if (end->temperatureC && *end->temperatureC > hot) hot = *end->temperatureC;
  if (scan.hottest && *scan.points[*scan.hottest].temperatureC > hot) hot = *scan.points[*scan.hottest].temperatureC;
  return hot;
}

// The inductance at the top of the AL tolerance: the saturation current's corner.
double HighInductanceUH(double inductanceUH, const AnalysisOptions& options) {
  return inductanceUH * (1 + options.alTolerancePercent / 100);
}

void FillSaturation(const AnalysisInput& in, const AnalysisOptions& options, double hotC, double inductanceUH,
                    const FluxArea& area, const WorstCase& worst, SaturationResult& s) {
  const SaturationData data = SaturationDataOf(in.material);
  s.material = in.material;
  s.dataKnown = data.known;
  s.dataConfirmed = data.confirmed;
  s.source = data.source;
  s.via = data.via;
  s.hotTemperatureC = Known(hotC);
  if (area.known) {
    s.fluxAreaMm2 = area.areaMm2;
    s.fluxAreaBasis = area.basis;
  }
  if (!data.known) {
    s.note = IsKnownMaterial(in.material) ? Note{NoteKind::kNoBsatForMaterial, {}, MaterialRow(in.material).displayName}
                                          : Note{NoteKind::kNoBsatUnknownMaterial};
    return;
  }
  s.saturation25T = data.at25T;
  s.saturation100T = data.at100T;
  if (!data.confirmed) {
    Note note{NoteKind::kBsatUnconfirmed, {data.at25T * 1000, data.at100T * 1000}, MaterialRow(in.material).displayName};
    note.maker = MaterialRow(in.material).maker;
    s.note = note;
  }
  const std::optional<SaturationFlux> hot = SaturationFluxAt(in.material, hotC);
  if (!hot) return;
  s.saturationHotT = hot->fluxT;
  s.hotExtrapolated = hot->extrapolated;
  s.allowedFluxHotT = hot->fluxT / kSaturationMargin;
  if (in.turns >= 1 && area.known && inductanceUH > 0)
    s.saturationCurrentHotA = Known(hot->fluxT * in.turns * area.areaMm2 / HighInductanceUH(inductanceUH, options));
  for (const WorstCaseCell& cell : worst.cells) {
    if (!cell.hot || !cell.peakFluxSaturationAreaT) continue;
    if (!s.peakFluxHotT || *cell.peakFluxSaturationAreaT > *s.peakFluxHotT) s.peakFluxHotT = cell.peakFluxSaturationAreaT;
  }
  if (s.peakFluxHotT && *s.allowedFluxHotT > 0) {
    s.fluxToSaturationRatio = Known(*s.peakFluxHotT / *s.allowedFluxHotT);
    s.overSaturation = *s.peakFluxHotT > *s.allowedFluxHotT;
  } else if (s.peakFluxHotT) {
    s.overSaturation = true;  // Bsat extrapolated to zero
  }
}

// The higher operating peak current of the two supply ends.
std::optional<double> OperatingPeakA(const SupplyEndResult& lo, const SupplyEndResult& hi) {
  std::optional<double> peak;
  for (const SupplyEndResult* end : {&lo, &hi})
    if (end->operatingPoint && (!peak || end->operatingPoint->peakA > *peak)) peak = end->operatingPoint->peakA;
  return peak;
}

// The winding card's list: what the design names, the insulation between layers, the figures to check.
BillOfMaterials BillOf(const AnalysisInput& in, const AnalysisOptions& o, double inductanceUH,
                       const AnalysisResult& r) {
  BillOfMaterials bom;
  bom.coreName = in.coreName;
  bom.shapeName = in.shapeName;
  bom.material = in.material;
  bom.bobbinName = r.winding.bobbinName;
  if (!r.winding.strands) return bom;
  bom.turns = in.turns;
  bom.insulation =
      CheckLayerInsulation(HighestWindingVoltageV(in.topology, in.vinMinV, in.vinMaxV, in.voutV, in.vdiodeV), in.turns,
                           r.winding.turnsByLayer, in.wireDiameterMm, o.wireGrade);
  if (Positive(inductanceUH)) {
    bom.inductanceUH = inductanceUH;
    bom.inductanceLowUH = Known(inductanceUH * (1 - o.alTolerancePercent / 100));
    bom.inductanceHighUH = Known(HighInductanceUH(inductanceUH, o));
  }
  std::optional<double> peak = OperatingPeakA(r.atVinMin, r.atVinMax);
  for (const ScanPoint& point : r.supplyScan.points)
    if (point.operatingPoint && (!peak || point.operatingPoint->peakA > *peak)) peak = point.operatingPoint->peakA;
  bom.testCurrentA = Known(peak);
  // The leads add their length to the turns': the resistance between the leads' ends.
  const WindingResult& w = r.winding;
  if (w.resistance20Mohm && w.wireLengthM && w.meanTurnLengthMm && Positive(in.turns * *w.meanTurnLengthMm))
    bom.resistance20Mohm =
        Known(*w.resistance20Mohm * *w.wireLengthM * kMillimetresPerMetre / (in.turns * *w.meanTurnLengthMm));
  return bom;
}

// The cell with the highest ratio of the chosen kind.
std::optional<std::size_t> WorstCell(const WorstCase& worst, bool saturation) {
  std::optional<std::size_t> found;
  double highest = -1;
  for (std::size_t i = 0; i < worst.cells.size(); ++i) {
    const std::optional<double>& ratio =
        saturation ? worst.cells[i].fluxToSaturationRatio : worst.cells[i].fluxToLimitRatio;
    if (ratio && *ratio >= highest) {
      highest = *ratio;
      found = i;
    }
  }
  return found;
}

// A finding of `check` with its status, the figure it compares and that figure's limit.
Finding FindingOf(LimitingCheck check, VerdictStatus status, FindingKind kind, std::vector<double> figures,
                  std::optional<double> value, std::optional<double> limit, const char* name = nullptr,
                  std::optional<CornerFigures> corner = std::nullopt) {
  Finding f(kind, std::move(figures), name, std::move(corner));
  f.check = check;
  f.status = status;
  f.value = Known(value.value_or(kNotKnown));
  f.limit = Known(limit.value_or(kNotKnown));
  return f;
}

// An AL corner without a supply end or temperature, for the findings that name only the AL.
CornerFigures AlCorner(InductanceCorner corner, double tolerancePercent) {
  CornerFigures c;
  c.inductance = corner;
  c.tolerancePercent = tolerancePercent;
  c.withTemperature = false;
  return c;
}

// The window fill the main calculation allows (calc/winding.h): McLyman's window utilisation Ku = 0.4 of a
// bobbin-wound ferrite core (W. T. McLyman, "Transformer and Inductor Design Handbook", 3rd ed., 2004, ch. 4).
constexpr double kWindowFillLimit = 0.4;
constexpr const char* kWindowFillSource = "McLyman, 2004";
// A continuous-conduction design asks for a ripple below 200 % of the mean current; at 200 % it asks the
// boundary, where either mode may show.
constexpr double kBoundaryRipplePercent = 200.0;

// The hard limits: each finding with the share of its limit it reaches (for the closest one when all pass).
struct Judged {
  Finding finding;
  double share = -1;  // of the limit; -1 for a soft check
};

void JudgeSaturation(const AnalysisResult& r, double tolerance, std::vector<Judged>& out) {
  const std::optional<std::size_t> cellIndex = WorstCell(r.worstCase, true);
  const double percent = r.options.marginalPercent;
  if (r.saturation.overSaturation && cellIndex) {
    const WorstCaseCell& cell = r.worstCase.cells[*cellIndex];
    const double allowed = *cell.saturationFluxT / kSaturationMargin;
    out.push_back({FindingOf(LimitingCheck::kSaturation, VerdictStatus::kFail, FindingKind::kSaturation,
                             {*cell.peakFluxSaturationAreaT, allowed}, cell.peakFluxSaturationAreaT, allowed, nullptr,
                             CornerOf(cell, tolerance)),
                   1});
  } else if (r.saturation.overSaturation) {
    out.push_back({FindingOf(LimitingCheck::kSaturation, VerdictStatus::kFail, FindingKind::kSaturationBsatNearZero,
                             {r.saturation.hotTemperatureC.value_or(kNotKnown)}, r.saturation.peakFluxHotT,
                             r.saturation.allowedFluxHotT),
                   1});
  } else if (cellIndex) {
    const WorstCaseCell& cell = r.worstCase.cells[*cellIndex];
    const double allowed = *cell.saturationFluxT / kSaturationMargin;
    out.push_back({FindingOf(LimitingCheck::kSaturation,
                             HardLimitStatus(*cell.peakFluxSaturationAreaT, allowed, percent),
                             FindingKind::kClosestSaturation, {*cell.peakFluxSaturationAreaT, allowed},
                             cell.peakFluxSaturationAreaT, allowed, nullptr, CornerOf(cell, tolerance)),
                   *cell.fluxToSaturationRatio});
  }
}

// The hottest point of the supply range: an end, or a point inside it where the core loss is higher.
void JudgeTemperature(const AnalysisResult& r, Verdict& v, std::vector<Judged>& out) {
  const AnalysisOptions& o = r.options;
  double hottest = -std::numeric_limits<double>::infinity();
  std::optional<double> hottestVin;
  bool runaway = false, known = false;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    if (end->thermalOutcome == ThermalOutcome::kRunaway) runaway = true;
    if (end->temperatureC) {
      known = true;
      if (*end->temperatureC > hottest) {
        hottest = *end->temperatureC;
        hottestVin = end->vinV;
      }
    }
  }
  if (known && r.supplyScan.hottest) {
    const ScanPoint& inside = r.supplyScan.points[*r.supplyScan.hottest];
    if (*inside.temperatureC > hottest) {
      hottest = *inside.temperatureC;
      hottestVin = inside.vinV;
    }
  }
  v.temperatureKnown = known;
  if (runaway) {
    out.push_back({FindingOf(LimitingCheck::kTemperature, VerdictStatus::kFail, FindingKind::kThermalRunaway, {},
                             std::nullopt, o.maxTemperatureC, r.thermalModel),
                   1});
    return;
  }
  if (!known) return;
  // The margin is a share of the allowed rise above the ambient: a share of degrees Celsius means nothing.
  const double allowedRise = o.maxTemperatureC - o.ambientC;
  VerdictStatus status = VerdictStatus::kPass;
  double share = 0;
  if (hottest > o.maxTemperatureC) {
    status = VerdictStatus::kFail;
    share = 1;
  } else if (allowedRise > 0) {
    share = (hottest - o.ambientC) / allowedRise;
    if (share * 100 >= o.marginalPercent) status = VerdictStatus::kWarning;
  }
  Finding f = FindingOf(LimitingCheck::kTemperature, status,
                        status == VerdictStatus::kFail ? FindingKind::kOverheating : FindingKind::kClosestTemperature,
                        {hottest, o.maxTemperatureC}, hottest, o.maxTemperatureC, r.thermalModel);
  f.vinV = hottestVin;
  out.push_back({std::move(f), share});
}

// The loss-based limit: hard for the design as built (the nominal AL over the supply range), soft at the AL
// corners of the worst case. At the supply ends the figure is the calculation's own, the one the main window
// shows and checks (0.5 mT allowed over), so the two never disagree; inside the range, the scan's.
void JudgeFluxLimit(const AnalysisResult& r, const AnalysisInput& in, double tolerance, std::vector<Judged>& out) {
  if (!Positive(in.fluxLimitT)) return;
  const SupplyScan& scan = r.supplyScan;
  std::optional<double> peak, vin;
  const bool mainKnown = std::isfinite(in.peakFluxT);
  if (mainKnown) {
    peak = in.peakFluxT;
    // The end it belongs to: the one whose scan point has the higher flux.
    if (!scan.points.empty()) vin = scan.points.front().vinV;
    if (scan.points.size() > 1 && scan.points.back().peakFluxT &&
        (!scan.points.front().peakFluxT || *scan.points.back().peakFluxT > *scan.points.front().peakFluxT))
      vin = scan.points.back().vinV;
  }
  for (const ScanPoint& p : scan.points) {
    if (!p.peakFluxT || (mainKnown && p.supplyEnd)) continue;
    if (!peak || *p.peakFluxT > *peak) {
      peak = p.peakFluxT;
      vin = p.vinV;
    }
  }
  if (peak) {
    const VerdictStatus status = HardLimitStatus(*peak, in.fluxLimitT, r.options.marginalPercent, kFluxLimitToleranceT);
    Finding f = FindingOf(LimitingCheck::kFluxLimit, status,
                          status == VerdictStatus::kFail ? FindingKind::kOverFluxLimitInRange
                                                         : FindingKind::kFluxLimitInRange,
                          {*peak, in.fluxLimitT, vin.value_or(kNotKnown)}, peak, in.fluxLimitT);
    f.vinV = vin;
    out.push_back({std::move(f), *peak / in.fluxLimitT});
  }
  const std::optional<std::size_t> cellIndex = WorstCell(r.worstCase, false);
  if (!cellIndex) return;
  const WorstCaseCell& cell = r.worstCase.cells[*cellIndex];
  const bool over = cell.overFluxLimit;
  out.push_back({FindingOf(LimitingCheck::kFluxLimitAtTolerance, over ? VerdictStatus::kWarning : VerdictStatus::kPass,
                           over ? FindingKind::kOverFluxLimit : FindingKind::kClosestFluxLimit,
                           {*cell.peakFluxT, in.fluxLimitT}, cell.peakFluxT, in.fluxLimitT, nullptr,
                           CornerOf(cell, tolerance, false)),
                 *cell.fluxToLimitRatio});
}

// The controller's current limit: start-up and a short circuit drive the current up to it. Isat(hot) is
// the current at Bsat itself; the margin asked of it is the 1.2 of Bsat/1.2 (saturation.h), so the
// marginal zone is the one a flux between Bsat/1.2 and Bsat would be in.
void JudgeCurrentLimit(const AnalysisResult& r, std::vector<Judged>& out) {
  const CurrentLimitResult& limit = r.currentLimit;
  if (!limit.limitA || !limit.margin || !limit.saturationCurrentHotA) return;
  const double share = kSaturationMargin / *limit.margin;
  if (limit.saturatesAtLimit) {
    out.push_back({FindingOf(LimitingCheck::kCurrentLimit, VerdictStatus::kFail, FindingKind::kSaturatesAtCurrentLimit,
                             {*limit.saturationCurrentHotA, *limit.limitA}, limit.limitA, limit.saturationCurrentHotA),
                   share});
  } else if (limit.belowMargin) {
    out.push_back({FindingOf(LimitingCheck::kCurrentLimit, VerdictStatus::kWarning, FindingKind::kCurrentLimitMargin,
                             {*limit.margin, kSaturationMargin}, limit.limitA, limit.saturationCurrentHotA),
                   share});
  } else {
    out.push_back({FindingOf(LimitingCheck::kCurrentLimit, VerdictStatus::kPass, FindingKind::kClosestCurrentLimit,
                             {*limit.saturationCurrentHotA, *limit.limitA, *limit.margin}, limit.limitA,
                             limit.saturationCurrentHotA),
                   share});
  }
}

// The window: the copper's share of An (the main calculation's fill), and the layers' build in the window.
void JudgeWindow(const AnalysisResult& r, const AnalysisInput& in, std::vector<Judged>& out) {
  const double percent = r.options.marginalPercent;
  if (std::isfinite(in.windowFill) && in.windowFill >= 0) {
    const VerdictStatus status = HardLimitStatus(in.windowFill, kWindowFillLimit, percent);
    out.push_back({FindingOf(LimitingCheck::kWindowFill, status,
                             status == VerdictStatus::kFail ? FindingKind::kOverWindowFill : FindingKind::kWindowFill,
                             {in.windowFill, kWindowFillLimit}, in.windowFill, kWindowFillLimit, kWindowFillSource),
                   in.windowFill / kWindowFillLimit});
  }
  const WindingResult& w = r.winding;
  if (w.buildMm && w.windowWidthMm && *w.windowWidthMm > 0) {
    const VerdictStatus status = HardLimitStatus(*w.buildMm, *w.windowWidthMm, percent);
    out.push_back({FindingOf(LimitingCheck::kWindingBuild, status,
                             status == VerdictStatus::kFail ? FindingKind::kOverWindingBuild : FindingKind::kWindingBuild,
                             {*w.buildMm, *w.windowWidthMm}, w.buildMm, w.windowWidthMm),
                   *w.buildMm / *w.windowWidthMm});
  }
}

// The soft checks: what the design asked of the choke, missed at AL - tolerance or somewhere in the supply
// range, and the gap's rule of thumb.
void JudgeWhatWasAsked(const AnalysisResult& r, const AnalysisInput& in, std::vector<Judged>& out) {
  const double tolerance = r.options.alTolerancePercent;
  const CornerFigures lowAl = AlCorner(InductanceCorner::kLow, tolerance);
  const double inductanceUH = NominalInductanceUH(in);
  if (Positive(in.minimumInductanceUH) && Positive(inductanceUH)) {
    const double low = inductanceUH * (1 - tolerance / 100);
    const bool missed = low < in.minimumInductanceUH;
    out.push_back({FindingOf(LimitingCheck::kInductanceAtLowAl, missed ? VerdictStatus::kWarning : VerdictStatus::kPass,
                             missed ? FindingKind::kInductanceBelowMinimum : FindingKind::kInductanceAboveMinimum,
                             {low, in.minimumInductanceUH}, low, in.minimumInductanceUH, nullptr, lowAl)});
  }
  const SupplyScan& low = r.supplyScanAtLowAl;
  if (Positive(in.askedRipplePercent) && low.highestRipple) {
    const ScanPoint& p = low.points[*low.highestRipple];
    const double ripple = p.operatingPoint->ripplePercent;
    const bool missed = ripple > in.askedRipplePercent;
    Finding f = FindingOf(LimitingCheck::kRippleAtLowAl, missed ? VerdictStatus::kWarning : VerdictStatus::kPass,
                          missed ? FindingKind::kRippleAboveAsked : FindingKind::kRippleWithinAsked,
                          {ripple, in.askedRipplePercent, p.vinV}, ripple, in.askedRipplePercent, nullptr, lowAl);
    f.vinV = p.vinV;
    out.push_back({std::move(f)});
  }
  std::optional<double> density;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
    if (end->currentDensityAPerMm2 && (!density || *end->currentDensityAPerMm2 > *density))
      density = end->currentDensityAPerMm2;
  if (density && Positive(in.askedCurrentDensityAPerMm2)) {
    const bool missed = *density > in.askedCurrentDensityAPerMm2;
    out.push_back({FindingOf(LimitingCheck::kCurrentDensity, missed ? VerdictStatus::kWarning : VerdictStatus::kPass,
                             missed ? FindingKind::kCurrentDensityAboveTyped : FindingKind::kCurrentDensityWithinTyped,
                             {*density, in.askedCurrentDensityAPerMm2}, density, in.askedCurrentDensityAPerMm2)});
  }
  if (r.gapMaking && r.gapMaking->fringingRuleLimitMm && Positive(in.gapMm)) {
    const bool missed = r.gapMaking->gapBeyondFringingRule;
    const double rule = *r.gapMaking->fringingRuleLimitMm;
    out.push_back({FindingOf(LimitingCheck::kGapFringing, missed ? VerdictStatus::kWarning : VerdictStatus::kPass,
                             missed ? FindingKind::kGapBeyondFringingRule : FindingKind::kGapWithinFringingRule,
                             {in.gapMm, rule}, in.gapMm, rule, kFringingRuleSource)});
  }
  // A ripple asked below 200 % asks for continuous conduction, at the nominal AL and at AL - tolerance.
  if (Positive(in.askedRipplePercent) && in.askedRipplePercent < kBoundaryRipplePercent &&
      (!r.supplyScan.points.empty() || !low.points.empty())) {
    std::optional<Finding> unasked;
    for (const auto& [scan, corner] : {std::pair{&r.supplyScan, AlCorner(InductanceCorner::kNominal, tolerance)},
                                       std::pair{&low, lowAl}}) {
      if (unasked || !scan->discontinuousFromV) continue;
      unasked = FindingOf(LimitingCheck::kConductionMode, VerdictStatus::kWarning, FindingKind::kUnaskedDiscontinuous,
                          {*scan->discontinuousFromV, *scan->discontinuousToV}, std::nullopt, std::nullopt, nullptr,
                          corner);
      unasked->vinV = scan->discontinuousFromV;
    }
    if (!unasked)
      unasked = FindingOf(LimitingCheck::kConductionMode, VerdictStatus::kPass, FindingKind::kContinuousAsAsked, {},
                          std::nullopt, std::nullopt);
    out.push_back({std::move(*unasked)});
  }
}

}  // namespace

VerdictStatus HardLimitStatus(double value, double limit, double marginalPercent, double tolerance) {
  if (value > limit + tolerance) return VerdictStatus::kFail;
  if (value >= limit * marginalPercent / 100) return VerdictStatus::kWarning;
  return VerdictStatus::kPass;
}

Verdict MakeVerdict(const AnalysisResult& r, const AnalysisInput& in) {
  Verdict v;
  v.saturationChecked = r.saturation.dataKnown;
  if (!r.atVinMin.operatingPoint && !r.atVinMax.operatingPoint) {
    v.unknownReason = UnknownReason::kNoOperatingPoint;
    return v;
  }
  if (!(in.turns >= 1)) {
    v.unknownReason = UnknownReason::kNoTurns;
    return v;
  }
  const double tolerance = r.options.alTolerancePercent;
  std::vector<Judged> judged;
  JudgeSaturation(r, tolerance, judged);
  JudgeTemperature(r, v, judged);
  JudgeFluxLimit(r, in, tolerance, judged);
  JudgeCurrentLimit(r, judged);
  JudgeWindow(r, in, judged);
  JudgeWhatWasAsked(r, in, judged);
  if (judged.empty()) {
    v.unknownReason = UnknownReason::kNothingChecked;
    return v;
  }
  // Failing first, then marginal, then passing; each level in the order the checks were made.
  std::stable_sort(judged.begin(), judged.end(), [](const Judged& a, const Judged& b) {
    return static_cast<int>(a.finding.status) > static_cast<int>(b.finding.status);
  });
  v.status = judged.front().finding.status;
  v.check = judged.front().finding.check;
  if (v.status == VerdictStatus::kPass) {
    // Everything passes: the hard limit closest to its limit.
    double closest = -1;
    for (const Judged& j : judged)
      if (j.share > closest) {
        closest = j.share;
        v.check = j.finding.check;
      }
    if (closest < 0) v.check = LimitingCheck::kNone;
  }
  for (Judged& j : judged) v.findings.push_back(std::move(j.finding));
  return v;
}

namespace {

// Notes on how the gap is made, the current limit and the calibration.
void AddPracticeNotes(const AnalysisResult& r, std::vector<Note>& notes) {
  if (r.gapMaking) {
    const GapMakingResult& g = *r.gapMaking;
    if (g.modelAssumesCentreLeg) notes.push_back({NoteKind::kSpacerFringing});
    if (g.gapBeyondFringingRule)
      notes.push_back({NoteKind::kGapBeyondFringingRule, {g.totalGapMm, *g.fringingRuleLimitMm}});
  }
  const CurrentLimitResult& limit = r.currentLimit;
  if (limit.limitA) {
    notes.push_back({limit.margin ? NoteKind::kCurrentLimitChecked : NoteKind::kCurrentLimitUnchecked, {*limit.limitA}});
    if (limit.limitBelowOperatingPeak) notes.push_back({NoteKind::kLimitBelowPeak, {*limit.limitA, *limit.operatingPeakA}});
  }
  if (!r.calibration) return;
  const CalibrationResult& c = *r.calibration;
  if (!c.measuredAlNH) {
    notes.push_back({NoteKind::kMeasurementWithoutAl});
    return;
  }
  switch (c.gapSolution) {
    case GapSolution::kAboveUngapped:
      if (c.ungappedAlNH)
        notes.push_back({NoteKind::kMeasuredAlAboveUngappedKnown, {*c.measuredAlNH, *c.ungappedAlNH}});
      else
        notes.push_back({NoteKind::kMeasuredAlAboveUngapped, {*c.measuredAlNH}});
      break;
    case GapSolution::kBeyondModel:
      notes.push_back({NoteKind::kMeasuredAlBeyondModel, {*c.measuredAlNH}});
      break;
    case GapSolution::kNotSolved:
      notes.push_back({NoteKind::kMeasurementCoreDataMissing});
      break;
    case GapSolution::kSolved:
      break;
  }
  if (!c.minimumInductanceUH) notes.push_back({NoteKind::kMinimumInductanceUnknown});
  if (c.winding && c.winding->overSaturation)
    notes.push_back({NoteKind::kMeasuredTurnsSaturate});
  else if (c.winding && c.winding->overFluxLimit)
    notes.push_back({NoteKind::kMeasuredTurnsOverFluxLimit});
}

// Which model gave the core loss, where it could not be used, and the table's figure where it differs.
void AddCoreLossNotes(const AnalysisResult& r, const AnalysisInput& in, std::vector<Note>& notes) {
  const char* material = IsKnownMaterial(in.material) ? MaterialRow(in.material).displayName : "";
  bool fitted = false, table = false, clampedNoted = false, outsideNoted = false;
  std::vector<const CoreLossFigure*> figures;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
    if (end->coreLoss) figures.push_back(&*end->coreLoss);
  for (const ScanPoint& p : r.supplyScan.points)
    if (p.coreLoss) figures.push_back(&*p.coreLoss);
  for (const CoreLossFigure* f : figures) (f->model == CoreLossModel::kFitted ? fitted : table) = true;
  if (fitted) {
    Note note{NoteKind::kCoreLossFitted, {}, kFittedLossSourceName};
    note.maker = material;
    notes.push_back(note);
  }
  if (table) notes.push_back({NoteKind::kCoreLossTable, {}, material});
  for (const ScanPoint& p : r.supplyScan.points) {
    if (!p.coreLoss) continue;
    if (p.coreLoss->fittedOutOfRange && !outsideNoted) {
      notes.push_back({NoteKind::kCoreLossOutsideFit, {p.vinV}, material});
      outsideNoted = true;
    }
    if (p.coreLoss->temperatureClamped && p.temperatureC && !clampedNoted) {
      notes.push_back({NoteKind::kCoreLossTemperatureClamped, {*p.temperatureC, *p.coreLoss->modelTemperatureC},
                       material});
      clampedNoted = true;
    }
  }
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    if (end->coreLoss && end->coreLoss->ModelsDiffer())
      notes.push_back({NoteKind::kCoreLossModelsDiffer, {*end->vinV, end->coreLoss->lossW, *end->coreLoss->tableLossW}});
    if (end->coreLoss && end->thermalOutcome == ThermalOutcome::kRunaway && end->copperTemperatureC)
      notes.push_back({NoteKind::kCoreLossNotSettled, {*end->copperTemperatureC}});
  }
}

// What the scan of the supply range finds between the ends.
void AddScanNotes(const AnalysisResult& r, std::vector<Note>& notes) {
  const SupplyScan& scan = r.supplyScan;
  bool insideDiscontinuous = false;
  for (const ScanPoint& p : scan.points)
    if (!p.supplyEnd && p.operatingPoint && p.operatingPoint->mode == ConductionMode::kDiscontinuous)
      insideDiscontinuous = true;
  if (insideDiscontinuous && scan.discontinuousFromV && scan.highestRipple)
    notes.push_back({NoteKind::kDiscontinuousInsideRange,
                     {*scan.discontinuousFromV, *scan.discontinuousToV,
                      scan.points[*scan.highestRipple].operatingPoint->ripplePercent}});
  if (scan.hottest && !scan.points[*scan.hottest].supplyEnd) {
    const ScanPoint& p = scan.points[*scan.hottest];
    bool hotterThanEnds = true;
    for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
      if (end->temperatureC && *end->temperatureC >= *p.temperatureC) hotterThanEnds = false;
    if (hotterThanEnds) notes.push_back({NoteKind::kHottestInsideRange, {p.vinV, *p.temperatureC}});
  }
  // The first point that lacks a figure other points have (an operating point always counts): its row shows
  // a dash there. A figure no point has is the subject of its own note.
  bool anyFlux = false, anyLoss = false;
  for (const ScanPoint& p : scan.points) {
    anyFlux = anyFlux || p.peakFluxT.has_value();
    anyLoss = anyLoss || p.coreLoss.has_value();
  }
  for (const ScanPoint& p : scan.points) {
    if (!p.operatingPoint || (anyFlux && !p.peakFluxT) || (anyLoss && !p.coreLoss)) {
      notes.push_back({NoteKind::kScanPointIncomplete, {p.vinV}});
      break;
    }
  }
}

NoteKind TurnLengthNote(TurnLengthBasis basis, bool tubeWallKnown) {
  if (basis == TurnLengthBasis::kRoundLegEstimate)
    return tubeWallKnown ? NoteKind::kTurnLengthRoundLeg : NoteKind::kTurnLengthRoundLegNoWall;
  return tubeWallKnown ? NoteKind::kTurnLengthSquareLeg : NoteKind::kTurnLengthSquareLegNoWall;
}

// Where the analysis's duty cycle differs from the main window's (a buck's switch drop, operating_point.h), as
// the two show it (four decimals).
void AddDutyCycleNotes(const AnalysisResult& r, const AnalysisInput& in, std::vector<Note>& notes) {
  constexpr int kDutyDecimals = 4;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    const SupplyEndInput& main = end->end == SupplyCorner::kVinMin ? in.atVinMin : in.atVinMax;
    if (!end->dutyCycle || !end->mainDutyCycle || !end->vinV || !end->operatingPoint) continue;
    if (FormatDecimal(end->dutyCycle, kDutyDecimals) == FormatDecimal(end->mainDutyCycle, kDutyDecimals)) continue;
    Note note{NoteKind::kBuckDutyCycleDiffers,
              {*end->vinV, *end->mainDutyCycle, *end->dutyCycle, main.switchDropV, end->operatingPoint->switchDropV}};
    // A supply range of one voltage says it once.
    if (!notes.empty() && notes.back().kind == note.kind && notes.back().figures == note.figures) continue;
    notes.push_back(std::move(note));
  }
}

void AddNotes(const AnalysisResult& r, const AnalysisInput& in, std::vector<Note>& notes) {
  notes.push_back({NoteKind::kThermalModel, {}, r.thermalModel});
  if (r.atVinMin.copperLossW || r.atVinMax.copperLossW)
    notes.push_back({NoteKind::kAcResistanceModel, {}, r.acResistanceModel});
  if (Positive(in.gapMm)) notes.push_back({NoteKind::kTurnsNearGap, {2 * in.gapMm, 3 * in.gapMm}});
  if (in.strands > 1 && std::isfinite(in.strands)) notes.push_back({NoteKind::kParallelStrands});
  if (r.winding.turnLengthBasis && *r.winding.turnLengthBasis != TurnLengthBasis::kLegDimensions)
    notes.push_back({TurnLengthNote(*r.winding.turnLengthBasis, r.winding.tubeWallKnown)});
  if (r.winding.overBobbinTube)
    notes.push_back({NoteKind::kTurnLengthOverTube, {*r.winding.tubeWidthMm}});
  if (r.winding.wireBeyondTable) notes.push_back({NoteKind::kWireBeyondTable});
  if (r.winding.turnsByLayer.empty() && r.winding.strands && r.winding.conductorsPerLayer &&
      *r.winding.conductorsPerLayer < *r.winding.strands)
    notes.push_back({NoteKind::kNoWholeTurnPerLayer, {*r.winding.strands, *r.winding.conductorsPerLayer}});
  if (r.winding.designStrands)
    notes.push_back({NoteKind::kStrandsAddedForDensity,
                     {*r.winding.designStrands, in.strandsNeeded, in.currentDensityLimitAPerMm2, *r.winding.strands}});
  if (r.bom.insulation.needed)
    notes.push_back({NoteKind::kLayerInsulationNeeded, {*r.bom.insulation.layerVoltageV, *r.bom.insulation.allowedV}});
  if (r.winding.buildExceedsWindow)
    notes.push_back(
        {NoteKind::kBuildExceedsWindow, {*r.winding.layers, *r.winding.buildMm, *r.winding.windowWidthMm}});
  if (r.atVinMin.coreLossW || r.atVinMax.coreLossW)
    AddCoreLossNotes(r, in, notes);
  else
    notes.push_back({NoteKind::kCoreLossUnknown, {r.options.maxTemperatureC}});
  if ((r.atVinMin.coreLossW || r.atVinMax.coreLossW) && !r.thermalResistanceKPerW)
    notes.push_back({NoteKind::kCoreVolumeUnknown, {r.options.maxTemperatureC}});
  if (r.saturation.fluxAreaBasis == FluxAreaBasis::kAmin)
    notes.push_back({NoteKind::kFluxAreaAmin, {*r.saturation.fluxAreaMm2, in.aeMm2, in.aeMm2 / *r.saturation.fluxAreaMm2}});
  else if (r.saturation.fluxAreaBasis && Positive(in.aminMm2))
    notes.push_back({NoteKind::kFluxAreaAeBelowAmin, {*in.aminMm2, in.aeMm2}});
  else if (r.saturation.fluxAreaBasis)
    notes.push_back({NoteKind::kFluxAreaAe});
  if (r.saturation.saturationCurrentHotA)
    notes.push_back({NoteKind::kSaturationCurrentAtHighAl, {r.options.alTolerancePercent}});
  if (r.saturation.note) notes.push_back(*r.saturation.note);
  if (r.saturation.hotExtrapolated) notes.push_back({NoteKind::kBsatExtrapolated});
  AddPracticeNotes(r, notes);
  AddDutyCycleNotes(r, in, notes);
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
    if (end->operatingPoint && end->operatingPoint->mode == ConductionMode::kDiscontinuous)
      notes.push_back({end->end == SupplyCorner::kVinMin ? NoteKind::kDiscontinuousAtVinMin
                                                         : NoteKind::kDiscontinuousAtVinMax,
                       {*end->vinV}});
  AddScanNotes(r, notes);
}

// What the calibration needs of the design, with the measurement the options hold (AL wins over L and N).
CalibrationInput CalibrationInputOf(const AnalysisInput& in, const AnalysisOptions& o, const WorstCaseInput& worst,
                                    std::optional<double> saturationHotT, double fluxAreaMm2) {
  CalibrationInput c;
  if (o.measuredAlNH) {
    c.measurement.kind = MeasurementKind::kInductanceFactor;
    c.measurement.alNH = *o.measuredAlNH;
  } else {
    c.measurement.kind = MeasurementKind::kInductanceAndTurns;
    c.measurement.inductanceUH = o.measuredInductanceUH.value_or(kNotKnown);
    c.measurement.testTurns = o.measuredTurns.value_or(kNotKnown);
  }
  // The ungapped set's own gap is taken as zero when the calculation did not give it.
  c.core = GappedCore{in.aeMm2, in.anMm2, in.leMm, in.permeability,
                      std::isfinite(in.residualGapMm) ? in.residualGapMm : 0.0};
  c.designAlNH = in.alNH;
  c.designGapMm = in.gapMm;
  c.minimumInductanceUH = in.minimumInductanceUH;
  c.tolerancePercent = o.alTolerancePercent;
  c.converter = worst.converter;
  c.supplies = worst.supplies;
  c.fluxLimitT = in.fluxLimitT;
  c.saturationHotT = saturationHotT;
  c.fluxAreaMm2 = fluxAreaMm2;
  return c;
}

}  // namespace

Converter ConverterOf(const AnalysisInput& in) {
  Converter c;
  c.topology = in.topology;
  c.voutV = in.voutV;
  c.ioutA = in.ioutA;
  c.freqKHz = in.freqKHz;
  c.vdiodeV = in.vdiodeV;
  c.switchModel = in.switchModel;
  c.rdsOhm = in.rdsOhm;
  c.usatV = in.usatV;
  return c;
}

AnalysisResult Analyze(const AnalysisInput& in, const AnalysisOptions& options) {
  AnalysisResult r;
  r.options = OptionsAsUsed(options, r.notes);
  const AnalysisOptions& o = r.options;
  const Converter converter = ConverterOf(in);
  const double inductanceUH = NominalInductanceUH(in);
  const SupplyPoint mainAtVinMin = MainSupplyPointOf(in.vinMinV, in.atVinMin);
  const SupplyPoint mainAtVinMax = MainSupplyPointOf(in.vinMaxV, in.atVinMax);
  const SupplyPoint atVinMin = AnalysisSupplyPoint(converter, mainAtVinMin);
  const SupplyPoint atVinMax = AnalysisSupplyPoint(converter, mainAtVinMax);

  const double strands = StrandsWithinDensity(in.strands, in.strandsNeeded);
  const std::optional<WindingLayout> layout = LayOutWinding(in.turns, strands, in.wireDiameterMm, o.wireGrade, SpaceOf(in));
  FillWinding(layout, o, r.winding);
  if (layout && strands != in.strands) r.winding.designStrands = in.strands;
  r.winding.windowFromBobbin = layout && in.windingHeightMm && Positive(*in.windingHeightMm);
  if (r.winding.windowFromBobbin) r.winding.bobbinName = in.bobbinName;
  if (layout && layout->overTube) {
    r.winding.overBobbinTube = true;
    r.winding.tubeWidthMm = in.tubeWidthMm;
  }
  const double thermalResistance = in.veCm3 > 0 ? ManiktalaThermalResistanceKPerW(in.veCm3) : kNotKnown;
  r.thermalResistanceKPerW = Known(thermalResistance);

  // Where the main calculation found no core loss (no material named), neither model has a basis here.
  const bool coreLossKnown = in.coreLossW >= 0 && std::isfinite(in.coreLossW);
  const CoreLossCore core = CoreLossCoreOf(coreLossKnown ? in.material : Material::kUnknown, in.freqKHz, in.turns,
                                           in.aeMm2, in.veCm3, in.permeability);
  r.atVinMin =
      AnalyzeEnd(SupplyCorner::kVinMin, converter, atVinMin, inductanceUH, in, o, layout, thermalResistance, core);
  r.atVinMax =
      AnalyzeEnd(SupplyCorner::kVinMax, converter, atVinMax, inductanceUH, in, o, layout, thermalResistance, core);
  for (auto [end, main, own] : {std::tuple{&r.atVinMin, &mainAtVinMin, &atVinMin},
                                std::tuple{&r.atVinMax, &mainAtVinMax, &atVinMax}}) {
    end->mainDutyCycle = Known(main->dutyCycle);
    end->dutyCycle = Known(own->dutyCycle);
  }
  r.atVinMin.currentDensityAPerMm2 = CurrentDensityAPerMm2(in.atVinMin.rmsCurrentA, strands, in.wireDiameterMm);
  r.atVinMax.currentDensityAPerMm2 = CurrentDensityAPerMm2(in.atVinMax.rmsCurrentA, strands, in.wireDiameterMm);

  r.supplyScan = ScanSupplyRange(converter, atVinMin, atVinMax, inductanceUH, in.turns, in.aeMm2);
  FillScanLosses(r.atVinMin, r.atVinMax, o, thermalResistance, core, r.supplyScan);
  if (Positive(inductanceUH)) {
    r.supplyScanAtLowAl = ScanSupplyRange(converter, atVinMin, atVinMax, inductanceUH * (1 - o.alTolerancePercent / 100),
                                          in.turns, in.aeMm2);
    SummarizeScan(r.supplyScanAtLowAl);
  }

  const double hotC = HotTemperatureC(o, r.atVinMin, r.atVinMax, r.supplyScan);
  WorstCaseInput worst;
  worst.converter = converter;
  worst.supplies = {{SupplyCorner::kVinMin, atVinMin}, {SupplyCorner::kVinMax, atVinMax}};
  worst.inductanceUH = inductanceUH;
  worst.alNH = in.alNH;
  worst.tolerancePercent = o.alTolerancePercent;
  worst.turns = in.turns;
  worst.aeMm2 = in.aeMm2;
  const FluxArea fluxArea = FluxAreaOf(in.aeMm2, in.aminMm2);
  worst.fluxAreaMm2 = fluxArea.areaMm2;
  worst.fluxLimitT = in.fluxLimitT;
  worst.material = in.material;
  worst.hotTemperatureC = hotC;
  r.worstCase = AnalyzeWorstCase(worst);
  FillSaturation(in, o, hotC, inductanceUH, fluxArea, r.worstCase, r.saturation);
  if (in.turns >= 1 && in.aeMm2 > 0 && in.fluxLimitT > 0 && inductanceUH > 0)
    r.currentAtFluxLimitA = Known(in.fluxLimitT * in.turns * in.aeMm2 / inductanceUH);
  r.spacerPerLegMm = SpacerPerLegMm(in.gapMm);
  r.gapMaking = MakeGap(o.gapMaking, in.gapMm, in.aeMm2, in.anMm2, in.alNH, o.alTolerancePercent);
  r.currentLimit = CheckCurrentLimit(o.currentLimitA, r.saturation.saturationCurrentHotA,
                                     HighInductanceUH(inductanceUH, o), in.turns, fluxArea.areaMm2,
                                     OperatingPeakA(r.atVinMin, r.atVinMax));
  if (o.measuredAlNH || o.measuredInductanceUH)
    r.calibration = Calibrate(CalibrationInputOf(in, o, worst, r.saturation.saturationHotT, fluxArea.areaMm2));

  r.bom = BillOf(in, o, inductanceUH, r);
  r.verdict = MakeVerdict(r, in);
  AddNotes(r, in, r.notes);
  return r;
}

}  // namespace quandel::analysis
