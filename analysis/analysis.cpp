#include "analysis/analysis.h"

#include <cmath>

#include "analysis/copper_loss.h"
#include "analysis/texts.h"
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
AnalysisOptions OptionsAsUsed(const AnalysisOptions& options, std::vector<std::string>& notes) {
  const AnalysisOptions defaults;
  AnalysisOptions used = options;
  const std::string range = " должна быть от " + FormatDecimal(kLowestTemperatureC, 0) + " до " +
                            FormatDecimal(kRunawayTemperatureC, 0) + " \u00B0C: взято ";
  if (!UsableTemperature(options.ambientC)) {
    used.ambientC = defaults.ambientC;
    notes.push_back("Температура среды" + range + FormatDecimal(defaults.ambientC, 0) + " \u00B0C.");
  }
  used.alTolerancePercent = std::fabs(options.alTolerancePercent);
  if (!(used.alTolerancePercent < 100)) {
    used.alTolerancePercent = defaults.alTolerancePercent;
    notes.push_back("Допуск AL должен быть меньше 100 %: взято " + FormatDecimal(defaults.alTolerancePercent, 0) + " %.");
  }
  if (!UsableTemperature(options.maxTemperatureC)) {
    used.maxTemperatureC = defaults.maxTemperatureC;
    notes.push_back("Предельная температура" + range + FormatDecimal(defaults.maxTemperatureC, 0) + " \u00B0C.");
  }
  used.wireGrade = options.wireGrade == 2 ? 2 : 1;
  if (used.currentLimitA && !Positive(*used.currentLimitA)) {
    used.currentLimitA.reset();
    notes.push_back("Предел тока контроллера должен быть больше нуля: он не учтён.");
  }
  if (used.measuredAlNH && !Positive(*used.measuredAlNH)) {
    used.measuredAlNH.reset();
    notes.push_back("Измеренный AL должен быть больше нуля: калибровка по нему не выполнена.");
  }
  const bool inductanceGiven = used.measuredInductanceUH.has_value(), turnsGiven = used.measuredTurns.has_value();
  if (inductanceGiven || turnsGiven) {
    const bool usable = inductanceGiven && turnsGiven && Positive(*used.measuredInductanceUH) &&
                        *used.measuredTurns >= 1 && std::isfinite(*used.measuredTurns);
    if (used.measuredAlNH) {
      if (usable) notes.push_back("Заданы и AL, и индуктивность пробной обмотки: калибровка — по AL.");
      used.measuredInductanceUH.reset();
      used.measuredTurns.reset();
    } else if (!usable) {
      used.measuredInductanceUH.reset();
      used.measuredTurns.reset();
      notes.push_back("Для калибровки нужны индуктивность пробной обмотки больше нуля и число её витков не меньше "
                      "одного: калибровка не выполнена.");
    }
  }
  return used;
}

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

SupplyPoint SupplyPointOf(double vinV, const SupplyEndInput& end) {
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
  space.windingHeightMm = in.windingHeightMm;
  space.windingWidthMm = in.windingWidthMm;
  return space;
}

void FillWinding(const std::optional<WindingLayout>& layout, WindingResult& w) {
  if (!layout) return;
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

// Losses, temperature and waveform at one supply end.
SupplyEndResult AnalyzeEnd(SupplyCorner end, const Converter& converter, const SupplyPoint& supply,
                           double inductanceUH, const AnalysisInput& in, const AnalysisOptions& options,
                           const std::optional<WindingLayout>& layout, double thermalResistanceKPerW) {
  SupplyEndResult r;
  r.end = end;
  r.vinV = Known(supply.vinV);
  r.operatingPoint = SolveOperatingPoint(converter, supply, inductanceUH);
  const bool coreLossKnown = in.coreLossW >= 0 && std::isfinite(in.coreLossW);
  if (coreLossKnown) r.coreLossW = in.coreLossW;
  if (!r.operatingPoint) return r;
  r.waveform = WaveformOf(*r.operatingPoint, in.turns, in.aeMm2);
  if (!layout) return r;

  const CurrentSpectrum spectrum = SpectrumOf(*r.operatingPoint);
  CopperLoss loss;  // the last one the thermal solution asked for: at its equilibrium when it settles
  const ThermalEquilibrium thermal =
      SolveThermalEquilibrium(options.ambientC, thermalResistanceKPerW, in.coreLossW, [&](double temperatureC) {
        loss = CopperLossAt(*layout, spectrum, converter.freqKHz, temperatureC);
        return loss.totalW;
      });
  r.thermalOutcome = thermal.outcome;
  double copperTemperatureC = options.maxTemperatureC;
  if (thermal.outcome == ThermalOutcome::kSettled) {
    copperTemperatureC = thermal.temperatureC;
    r.temperatureC = Known(thermal.temperatureC);
    r.temperatureRiseK = Known(thermal.temperatureC - options.ambientC);
  }
  if (thermal.lossEvaluations == 0 || loss.temperatureC != copperTemperatureC)
    loss = CopperLossAt(*layout, spectrum, converter.freqKHz, copperTemperatureC);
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
  if (coreLossKnown && r.copperLossW) r.totalLossW = Known(in.coreLossW + loss.totalW);
  if (!r.copperDcLossW || !r.copperAcLossW || !r.copperLossW) {
    r.copperDcLossW = r.copperAcLossW = r.copperLossW = r.totalLossW = std::nullopt;
  }
  return r;
}

// The hot temperature: the user's maximum, or the design's own temperature when that is higher.
double HotTemperatureC(const AnalysisOptions& options, const SupplyEndResult& lo, const SupplyEndResult& hi) {
  double hot = options.maxTemperatureC;
  for (const SupplyEndResult* end : {&lo, &hi})
    if (end->temperatureC && *end->temperatureC > hot) hot = *end->temperatureC;
  return hot;
}

void FillSaturation(const AnalysisInput& in, double hotC, double inductanceUH, const WorstCase& worst,
                    SaturationResult& s) {
  const SaturationData data = SaturationDataOf(in.material);
  s.material = in.material;
  s.dataKnown = data.known;
  s.dataConfirmed = data.confirmed;
  s.source = data.source;
  s.hotTemperatureC = Known(hotC);
  if (!data.known) {
    s.note = IsKnownMaterial(in.material)
                 ? std::string("Для материала «") + MaterialRow(in.material).displayName +
                       "» нет данных Bsat: проверка насыщения не выполнена."
                 : "Материал не указан: нет данных Bsat, проверка насыщения не выполнена.";
    return;
  }
  s.saturation25T = data.at25T;
  s.saturation100T = data.at100T;
  if (!data.confirmed)
    s.note = std::string("Bsat ") + MaterialRow(in.material).displayName + " (" + FormatDecimal(data.at25T * 1000, 0) +
             " / " + FormatDecimal(data.at100T * 1000, 0) + " мТл при 25 / 100 °C) не сверен с листом материала " +
             MaterialRow(in.material).maker + ".";
  const std::optional<SaturationFlux> hot = SaturationFluxAt(in.material, hotC);
  if (!hot) return;
  s.saturationHotT = hot->fluxT;
  s.hotExtrapolated = hot->extrapolated;
  s.allowedFluxHotT = hot->fluxT / kSaturationMargin;
  if (in.turns >= 1 && in.aeMm2 > 0 && inductanceUH > 0)
    s.saturationCurrentHotA = Known(hot->fluxT * in.turns * in.aeMm2 / inductanceUH);
  for (const WorstCaseCell& cell : worst.cells) {
    if (!cell.hot || !cell.peakFluxT) continue;
    if (!s.peakFluxHotT || *cell.peakFluxT > *s.peakFluxHotT) s.peakFluxHotT = cell.peakFluxT;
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

std::string Tesla(double value) { return FormatDecimal(value, 3) + " Тл"; }
std::string Amperes(double value) { return FormatDecimal(value, 2) + " А"; }
std::string Celsius(double value) { return FormatDecimal(value, 0) + " \u00B0C"; }

Verdict MakeVerdict(const AnalysisResult& r, const AnalysisInput& in) {
  Verdict v;
  const AnalysisOptions& o = r.options;
  const double tolerance = o.alTolerancePercent;
  std::vector<std::string> failures, warnings;
  LimitingCheck firstFailure = LimitingCheck::kNone, firstWarning = LimitingCheck::kNone;

  // Saturation at the hot corners.
  const std::optional<std::size_t> saturationCell = WorstCell(r.worstCase, true);
  if (r.saturation.overSaturation && saturationCell) {
    const WorstCaseCell& cell = r.worstCase.cells[*saturationCell];
    failures.push_back("насыщение — Bпик " + Tesla(*cell.peakFluxT) + " (" + CornerName(cell, tolerance) +
                       ") больше Bsat/1.2 = " + Tesla(*cell.saturationFluxT / kSaturationMargin));
    firstFailure = LimitingCheck::kSaturation;
  } else if (r.saturation.overSaturation) {
    failures.push_back("насыщение — Bsat при " + FormatDecimal(r.saturation.hotTemperatureC, 0) +
                       " \u00B0C почти нулевая");
    firstFailure = LimitingCheck::kSaturation;
  }
  // Temperature at either supply end.
  double hottest = -std::numeric_limits<double>::infinity();
  bool runaway = false, temperatureKnown = false;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    if (end->thermalOutcome == ThermalOutcome::kRunaway) runaway = true;
    if (end->temperatureC) {
      temperatureKnown = true;
      if (*end->temperatureC > hottest) hottest = *end->temperatureC;
    }
  }
  if (runaway) {
    failures.push_back(std::string("перегрев — обмотка не приходит к тепловому равновесию (") + r.thermalModel + ")");
  } else if (temperatureKnown && hottest > o.maxTemperatureC) {
    failures.push_back("перегрев — " + Celsius(hottest) + " при допустимых " + Celsius(o.maxTemperatureC) + " (" +
                       r.thermalModel + ")");
  }
  if (!failures.empty() && firstFailure == LimitingCheck::kNone) firstFailure = LimitingCheck::kTemperature;
  // The loss-based flux limit, over the tolerance corners.
  const std::optional<std::size_t> limitCell = WorstCell(r.worstCase, false);
  if (limitCell && r.worstCase.cells[*limitCell].overFluxLimit) {
    const WorstCaseCell& cell = r.worstCase.cells[*limitCell];
    warnings.push_back("индукция " + Tesla(*cell.peakFluxT) + " (" + SupplyCornerName(cell.supply, cell.vinV) + ", " +
                       InductanceCornerName(cell.inductanceCorner, tolerance) + ") выше допустимой по потерям " +
                       Tesla(in.fluxLimitT));
    firstWarning = LimitingCheck::kFluxLimit;
  }
  // The controller's current limit: start-up and a short circuit drive the current up to it.
  const CurrentLimitResult& limit = r.currentLimit;
  if (limit.saturatesAtLimit) {
    failures.push_back("насыщение при пределе тока контроллера — Isat(гор.) " + Amperes(*limit.saturationCurrentHotA) +
                       " меньше предела " + Amperes(*limit.limitA));
    if (firstFailure == LimitingCheck::kNone) firstFailure = LimitingCheck::kCurrentLimit;
  } else if (limit.belowMargin) {
    warnings.push_back("запас по насыщению при пределе тока контроллера Isat(гор.)/Iпред = " +
                       FormatDecimal(*limit.margin, 2) + " меньше " + FormatDecimal(kSaturationMargin, 1));
    if (firstWarning == LimitingCheck::kNone) firstWarning = LimitingCheck::kCurrentLimit;
  }

  auto joinRest = [](const std::vector<std::string>& items, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < items.size(); ++i) text += "; " + items[i];
    return text;
  };
  if (!failures.empty()) {
    v.status = VerdictStatus::kFail;
    v.check = firstFailure;
    v.text = "Не годится: " + failures[0] + joinRest(failures, 1) + joinRest(warnings, 0) + ".";
    return v;
  }
  if (!warnings.empty()) {
    v.status = VerdictStatus::kWarning;
    v.check = firstWarning;
    v.text = "С оговоркой: " + warnings[0] + joinRest(warnings, 1) + ".";
    if (!r.saturation.dataKnown) v.text += " Насыщение не проверено: нет данных Bsat.";
    return v;
  }
  if (!temperatureKnown && !saturationCell && !limitCell) {
    v.status = VerdictStatus::kUnknown;
    v.text = "Анализ невозможен: нет результатов расчёта.";
    return v;
  }
  // Everything passes: name the check closest to its limit.
  v.status = VerdictStatus::kPass;
  double closest = -1;
  std::string closestText;
  if (temperatureKnown && o.maxTemperatureC > o.ambientC) {
    closest = (hottest - o.ambientC) / (o.maxTemperatureC - o.ambientC);
    v.check = LimitingCheck::kTemperature;
    closestText = "температура " + Celsius(hottest) + " из " + Celsius(o.maxTemperatureC) + " (" + r.thermalModel + ")";
  }
  if (saturationCell) {
    const WorstCaseCell& cell = r.worstCase.cells[*saturationCell];
    if (*cell.fluxToSaturationRatio > closest) {
      closest = *cell.fluxToSaturationRatio;
      v.check = LimitingCheck::kSaturation;
      closestText = "индукция " + Tesla(*cell.peakFluxT) + " из Bsat/1.2 = " +
                    Tesla(*cell.saturationFluxT / kSaturationMargin) + " (" + CornerName(cell, tolerance) + ")";
    }
  }
  if (limitCell) {
    const WorstCaseCell& cell = r.worstCase.cells[*limitCell];
    if (*cell.fluxToLimitRatio > closest) {
      closest = *cell.fluxToLimitRatio;
      v.check = LimitingCheck::kFluxLimit;
      closestText = "индукция " + Tesla(*cell.peakFluxT) + " из допустимых по потерям " + Tesla(in.fluxLimitT) + " (" +
                    SupplyCornerName(cell.supply, cell.vinV) + ", " +
                    InductanceCornerName(cell.inductanceCorner, tolerance) + ")";
    }
  }
  if (limit.margin) {
    const double ratio = kSaturationMargin / *limit.margin;
    if (ratio > closest) {
      closest = ratio;
      v.check = LimitingCheck::kCurrentLimit;
      closestText = "ток насыщения (гор.) " + Amperes(*limit.saturationCurrentHotA) + " при пределе тока " +
                    Amperes(*limit.limitA) + " (запас " + FormatDecimal(*limit.margin, 2) + ")";
    }
  }
  v.text = closestText.empty() ? std::string("Годится.") : "Годится; ближе всего к пределу " + closestText + ".";
  if (!temperatureKnown) v.text += " Нагрев не рассчитан.";
  if (!r.saturation.dataKnown) v.text += " Насыщение не проверено: нет данных Bsat.";
  return v;
}

std::string Millimetres(double value) { return FormatDecimal(value, 3) + " мм"; }
std::string Nanohenries(double value) { return FormatDecimal(value, 1) + " нГн"; }

// Notes on how the gap is made, the current limit and the calibration.
void AddPracticeNotes(const AnalysisResult& r, std::vector<std::string>& notes) {
  if (r.gapMaking) {
    const GapMakingResult& g = *r.gapMaking;
    if (g.modelAssumesCentreLeg)
      notes.push_back("Расчёт считает весь зазор в центральном керне; у прокладки под всеми кернами поле выпучивается "
                      "иначе, и AL набора может отличаться от расчётного: проверьте его измерением.");
    if (g.gapBeyondFringingRule)
      notes.push_back("Зазор " + Millimetres(g.totalGapMm) + " больше √Ae/10 = " + Millimetres(*g.fringingRuleLimitMm) +
                      ": поправка на выпучивание поля (McLyman, 2004) рассчитана на короткий зазор, и AL здесь "
                      "менее надёжен.");
  }
  const CurrentLimitResult& limit = r.currentLimit;
  if (limit.limitA) {
    notes.push_back("Пуск и короткое замыкание доводят ток дросселя до предела контроллера " + Amperes(*limit.limitA) +
                    ", а не до рабочего пика: " +
                    (limit.margin ? "насыщение при пределе проверено по Bsat горячего феррита."
                                  : "без данных Bsat насыщение при пределе не проверено."));
    if (limit.limitBelowOperatingPeak)
      notes.push_back("Предел тока " + Amperes(*limit.limitA) + " ниже рабочего пика " + Amperes(*limit.operatingPeakA) +
                      ": контроллер будет ограничивать ток в работе.");
  }
  if (!r.calibration) return;
  const CalibrationResult& c = *r.calibration;
  if (!c.measuredAlNH) {
    notes.push_back("Измерение не даёт AL: калибровка не выполнена.");
    return;
  }
  switch (c.gapSolution) {
    case GapSolution::kAboveUngapped:
      notes.push_back("Измеренный AL " + Nanohenries(*c.measuredAlNH) + " выше AL набора без зазора" +
                      (c.ungappedAlNH ? " (" + Nanohenries(*c.ungappedAlNH) + ")" : std::string()) +
                      ": проницаемость феррита или собственный зазор половинок не те, что в каталоге.");
      break;
    case GapSolution::kBeyondModel:
      notes.push_back("Измеренному AL " + Nanohenries(*c.measuredAlNH) +
                      " отвечает зазор длиннее двух высот окна: модель зазора там не действует.");
      break;
    case GapSolution::kNotSolved:
      notes.push_back("Нет данных сердечника (Ae, An, le, проницаемость) для расчёта зазора по измерению.");
      break;
    case GapSolution::kSolved:
      break;
  }
  if (!c.minimumInductanceUH)
    notes.push_back("Минимальная индуктивность неизвестна: витки по измерению не рассчитаны.");
  if (c.winding && c.winding->overSaturation)
    notes.push_back("С витками по измерению пиковая индукция выше Bsat/1.2 горячего феррита.");
  else if (c.winding && c.winding->overFluxLimit)
    notes.push_back("С витками по измерению пиковая индукция выше допустимой по потерям.");
}

void AddNotes(const AnalysisResult& r, const AnalysisInput& in, std::vector<std::string>& notes) {
  notes.push_back(std::string("Температура — по модели ") + r.thermalModel +
                  ": Rth = 53·Ve^−0,54 К/Вт, естественное охлаждение; модели нагрева расходятся на ±25 %.");
  if (r.atVinMin.copperLossW || r.atVinMax.copperLossW)
    notes.push_back(std::string("Потери в меди на переменном токе — по ") + r.acResistanceModel +
                    " для каждой гармоники тока; поле выпучивания у зазора не учтено.");
  if (Positive(in.gapMm))
    notes.push_back("Витки ближе 2–3 длин зазора (" + FormatDecimal(2 * in.gapMm, 2) + "–" +
                    FormatDecimal(3 * in.gapMm, 2) + " мм) к зазору греются сильнее расчёта.");
  if (in.strands > 1 && std::isfinite(in.strands))
    notes.push_back("Параллельные жилы считаются делящими ток поровну; уравнительные токи добавят потерь.");
  if (r.winding.turnLengthBasis && *r.winding.turnLengthBasis != TurnLengthBasis::kLegDimensions)
    notes.push_back(std::string("Длина витка оценена по Ae и An (") +
                    (*r.winding.turnLengthBasis == TurnLengthBasis::kRoundLegEstimate ? "круглый" : "квадратный") +
                    " керн" + (r.winding.tubeWallKnown ? "" : ", без стенки каркаса") + ").");
  if (r.winding.wireBeyondTable)
    notes.push_back("Провод толще 5 мм: толщина эмали взята как у 5 мм по МЭК 60317.");
  if (r.winding.buildExceedsWindow)
    notes.push_back("Обмотка в " + FormatDecimal(*r.winding.layers, 0) + " слоёв (" + FormatDecimal(*r.winding.buildMm, 2) +
                    " мм) толще окна (" + FormatDecimal(*r.winding.windowWidthMm, 2) + " мм): она не поместится.");
  if (r.atVinMin.coreLossW)
    notes.push_back("Потери в сердечнике — расчёт программы при большем размахе индукции, одни для обоих концов.");
  else
    notes.push_back("Потери в сердечнике неизвестны: нагрев не рассчитан, потери в меди даны при " +
                    Celsius(r.options.maxTemperatureC) + ".");
  if (r.atVinMin.coreLossW && !r.thermalResistanceKPerW)
    notes.push_back("Объём сердечника Ve неизвестен: нагрев не рассчитан, потери в меди даны при " +
                    Celsius(r.options.maxTemperatureC) + ".");
  if (!r.saturation.note.empty()) notes.push_back(r.saturation.note);
  if (r.saturation.hotExtrapolated)
    notes.push_back("Bsat выше 100 °C продолжен по прямой от 25 и 100 °C: это оценка.");
  AddPracticeNotes(r, notes);
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
    if (end->operatingPoint && end->operatingPoint->mode == ConductionMode::kDiscontinuous)
      notes.push_back("При " + SupplyCornerName(end->end, *end->vinV) +
                      " ток дросселя прерывистый: расчёт программы по формулам непрерывного тока здесь неточен.");
}

// What the calibration needs of the design, with the measurement the options hold (AL wins over L and N).
CalibrationInput CalibrationInputOf(const AnalysisInput& in, const AnalysisOptions& o, const WorstCaseInput& worst,
                                    std::optional<double> saturationHotT) {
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
  return c;
}

}  // namespace

AnalysisResult Analyze(const AnalysisInput& in, const AnalysisOptions& options) {
  AnalysisResult r;
  r.options = OptionsAsUsed(options, r.notes);
  const AnalysisOptions& o = r.options;
  const Converter converter = ConverterOf(in);
  const double inductanceUH = NominalInductanceUH(in);
  const SupplyPoint atVinMin = SupplyPointOf(in.vinMinV, in.atVinMin);
  const SupplyPoint atVinMax = SupplyPointOf(in.vinMaxV, in.atVinMax);

  const std::optional<WindingLayout> layout = LayOutWinding(in.turns, in.strands, in.wireDiameterMm, o.wireGrade, SpaceOf(in));
  FillWinding(layout, r.winding);
  r.winding.windowFromBobbin = layout && in.windingHeightMm && Positive(*in.windingHeightMm);
  if (r.winding.windowFromBobbin) r.winding.bobbinName = in.bobbinName;
  const double thermalResistance = in.veCm3 > 0 ? ManiktalaThermalResistanceKPerW(in.veCm3) : kNotKnown;
  r.thermalResistanceKPerW = Known(thermalResistance);

  r.atVinMin = AnalyzeEnd(SupplyCorner::kVinMin, converter, atVinMin, inductanceUH, in, o, layout, thermalResistance);
  r.atVinMax = AnalyzeEnd(SupplyCorner::kVinMax, converter, atVinMax, inductanceUH, in, o, layout, thermalResistance);

  const double hotC = HotTemperatureC(o, r.atVinMin, r.atVinMax);
  WorstCaseInput worst;
  worst.converter = converter;
  worst.supplies = {{SupplyCorner::kVinMin, atVinMin}, {SupplyCorner::kVinMax, atVinMax}};
  worst.inductanceUH = inductanceUH;
  worst.alNH = in.alNH;
  worst.tolerancePercent = o.alTolerancePercent;
  worst.turns = in.turns;
  worst.aeMm2 = in.aeMm2;
  worst.fluxLimitT = in.fluxLimitT;
  worst.material = in.material;
  worst.hotTemperatureC = hotC;
  r.worstCase = AnalyzeWorstCase(worst);
  FillSaturation(in, hotC, inductanceUH, r.worstCase, r.saturation);
  if (in.turns >= 1 && in.aeMm2 > 0 && in.fluxLimitT > 0 && inductanceUH > 0)
    r.currentAtFluxLimitA = Known(in.fluxLimitT * in.turns * in.aeMm2 / inductanceUH);
  r.gapMaking = MakeGap(o.gapMaking, in.gapMm, in.aeMm2, in.anMm2, in.alNH, o.alTolerancePercent);
  r.currentLimit = CheckCurrentLimit(o.currentLimitA, r.saturation.saturationCurrentHotA, inductanceUH, in.turns,
                                     in.aeMm2, OperatingPeakA(r.atVinMin, r.atVinMax));
  if (o.measuredAlNH || o.measuredInductanceUH)
    r.calibration = Calibrate(CalibrationInputOf(in, o, worst, r.saturation.saturationHotT));

  r.verdict = MakeVerdict(r, in);
  AddNotes(r, in, r.notes);
  return r;
}

}  // namespace quandel::analysis
