#include "advise/reject_rules.h"

#include <cmath>

#include "analysis/texts.h"
#include "calc/materials.h"
#include "calc/number_checks.h"

namespace quandel::advise {

namespace {

using analysis::FormatDecimal;

std::string Mm(double value) { return FormatDecimal(value, 3) + " мм"; }
std::string Tesla(double value) { return FormatDecimal(value, 3) + " Тл"; }
std::string Celsius(double value) { return FormatDecimal(value, 0) + " \u00B0C"; }

// The worst-case cell with the highest ratio of the chosen kind that breaks its limit.
const analysis::WorstCaseCell* WorstBreaking(const analysis::AnalysisResult* a, bool saturation) {
  if (a == nullptr) return nullptr;
  const analysis::WorstCaseCell* found = nullptr;
  double highest = -1;
  for (const analysis::WorstCaseCell& cell : a->worstCase.cells) {
    const bool breaks = saturation ? cell.overSaturation : cell.overFluxLimit;
    const std::optional<double>& ratio = saturation ? cell.fluxToSaturationRatio : cell.fluxToLimitRatio;
    if (breaks && ratio && *ratio >= highest) {
      highest = *ratio;
      found = &cell;
    }
  }
  return found;
}

bool FiguresAreNumbers(const CoreFigures& f) {
  for (const double x : {f.turns, f.strands, f.inductanceUH, f.peakFluxT, f.fluxLimitT, f.fill})
    if (!std::isfinite(x)) return false;
  return f.turns >= 1;
}

std::string StoppedText(const CoreFigures& f) {
  if (f.end == CalculationEnd::kFrequencyCapped && IsKnownMaterial(f.cappedMaterial)) {
    const FerriteRow& limits = MaterialRow(f.cappedMaterial);
    return std::string("частота выше допустимой для ") + limits.displayName + " (" + FormatDecimal(limits.frequencyCapKHz, 0) +
           " кГц)";
  }
  if (f.end == CalculationEnd::kFrequencyCapped) return "частота выше допустимой для материала";
  return "расчёт остановлен: выходное напряжение при этом питании не получить";
}

}  // namespace

const char* RejectRuleCode(RejectRule rule) {
  switch (rule) {
    case RejectRule::kCoreData: return "core_data";
    case RejectRule::kCalculationStopped: return "calculation_stopped";
    case RejectRule::kGapTooSmall: return "gap_too_small";
    case RejectRule::kGapTooLarge: return "gap_too_large";
    case RejectRule::kFill: return "fill";
    case RejectRule::kFluxLimit: return "flux_limit";
    case RejectRule::kSaturation: return "saturation";
    case RejectRule::kTemperature: return "temperature";
    case RejectRule::kTemperatureUnknown: return "temperature_unknown";
  }
  return "core_data";
}

std::optional<double> LargestGapMm(const AdvisedCore& core) {
  if (!core.centreLegWidthMm || !Positive(*core.centreLegWidthMm)) return std::nullopt;
  return kLargestGapPerLegWidth * *core.centreLegWidthMm;
}

bool CoreDataUsable(const AdvisedCore& core) {
  return Positive(core.aeMm2) && Positive(core.anMm2) && Positive(core.leMm) && Positive(core.mu);
}

std::vector<Reject> RejectsOf(const AdvisedCore& core, const GapChoice& gap, const CoreFigures& f,
                              const analysis::AnalysisResult* a, const analysis::AnalysisOptions& options) {
  std::vector<Reject> rejects;
  if (!CoreDataUsable(core)) {
    rejects.push_back({RejectRule::kCoreData, "данные сердечника неполны: Ae, An, le и mu должны быть больше нуля"});
    return rejects;
  }
  if (gap.outcome == GapOutcome::kStopped || f.end != CalculationEnd::kCompleted) {
    rejects.push_back({RejectRule::kCalculationStopped, StoppedText(f)});
    return rejects;
  }
  if (gap.outcome == GapOutcome::kNoGap || !gap.chosenMicrometres) {
    rejects.push_back({RejectRule::kCoreData, "требуемый зазор не найден: проверьте данные сердечника"});
    return rejects;
  }
  if (f.gapMm < kSmallestGapMm)
    rejects.push_back({RejectRule::kGapTooSmall,
                       "зазор " + Mm(f.gapMm) + " меньше " + FormatDecimal(kSmallestGapMm, 2) +
                           " мм: сердечник велик для этого дросселя"});
  if (const std::optional<double> largest = LargestGapMm(core); largest && f.gapMm > *largest)
    rejects.push_back({RejectRule::kGapTooLarge,
                       "зазор " + Mm(f.gapMm) + " больше 0.3 ширины керна (" + Mm(*largest) + ")" +
                           (core.centreLegEstimated ? ", ширина керна оценена по Ae" : "")});
  if (!FiguresAreNumbers(f)) {
    if (rejects.empty())
      rejects.push_back({RejectRule::kCoreData, "расчёт при зазоре " + Mm(f.gapMm) + " не дал чисел: проверьте данные сердечника"});
    return rejects;
  }
  if (f.fill > kLargestFill)
    rejects.push_back({RejectRule::kFill, "заполнение окна " + FormatDecimal(f.fill, 3) + " больше " +
                                              FormatDecimal(kLargestFill, 1)});

  const std::string beyond = gap.outcome == GapOutcome::kWideningFailed && LargestGapMm(core)
                                 ? "; не помогает и зазор до " + Mm(*LargestGapMm(core))
                                 : "";
  const double tolerance = a != nullptr ? a->options.alTolerancePercent : options.alTolerancePercent;
  if (f.overFluxLimit) {
    const analysis::WorstCaseCell* cell = WorstBreaking(a, false);
    std::string text = cell != nullptr && cell->peakFluxT
                           ? "индукция " + Tesla(*cell->peakFluxT) + " (" +
                                 analysis::SupplyCornerName(cell->supply, cell->vinV) + ", " +
                                 analysis::InductanceCornerName(cell->inductanceCorner, tolerance) + ")"
                           : std::string("индукция худшего угла");
    rejects.push_back({RejectRule::kFluxLimit, text + " выше допустимой по потерям " + Tesla(f.fluxLimitT) + beyond});
  }
  if (!f.worstPeakFluxT)
    rejects.push_back({RejectRule::kFluxLimit, "индукция худшего угла не рассчитана"});
  if (f.overSaturation) {
    const analysis::WorstCaseCell* cell = WorstBreaking(a, true);
    std::string text = "индукция выше Bsat/1.2: Bsat при такой температуре почти нулевая";
    if (cell != nullptr && cell->peakFluxT && cell->saturationFluxT)
      text = "индукция " + Tesla(*cell->peakFluxT) + " (" + analysis::CornerName(*cell, tolerance) + ") больше Bsat/1.2 = " +
             Tesla(*cell->saturationFluxT / analysis::kSaturationMargin);
    rejects.push_back({RejectRule::kSaturation, text + beyond});
  }

  const double maxTemperature = a != nullptr ? a->options.maxTemperatureC : options.maxTemperatureC;
  if (f.thermalRunaway) {
    rejects.push_back({RejectRule::kTemperature, std::string("перегрев: нет теплового равновесия (") +
                                                     analysis::kThermalModelName + ")"});
  } else if (f.temperatureC && *f.temperatureC > maxTemperature) {
    rejects.push_back({RejectRule::kTemperature, "температура " + Celsius(*f.temperatureC) + " выше допустимой " +
                                                     Celsius(maxTemperature) + " (" + analysis::kThermalModelName +
                                                     ")"});
  } else if (!f.temperatureC) {
    rejects.push_back({RejectRule::kTemperatureUnknown,
                       Positive(core.veCm3) ? "нагрев не рассчитан" : "нагрев не рассчитан: нет Ve"});
  }
  return rejects;
}

}  // namespace quandel::advise
