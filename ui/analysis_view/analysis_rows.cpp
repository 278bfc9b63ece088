#include "ui/analysis_view/analysis_rows.h"

#include <cmath>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/window_texts.h"
#include "calc/materials.h"

namespace quandel {

namespace {

using analysis::AnalysisInput;
using analysis::AnalysisResult;
using analysis::EndFigureId;
using analysis::FigureId;
using analysis::SupplyEndResult;
using texts::FigureLabel;
using texts::WindowText;

std::string Words(WindowText key) { return texts::Text(key); }

// The key's pattern with {n} and {s} filled.
std::string Filled(WindowText key, const std::string& n, const std::string& s = std::string()) {
  return texts::Fill(texts::Text(key), {}, {{'n', n}, {'s', s}});
}


constexpr double kPercentPerRatio = 100.0;

std::optional<double> Percent(const std::optional<double>& ratio) {
  if (!ratio) return std::nullopt;
  return *ratio * kPercentPerRatio;
}

// A count such as turns or layers, known when it is a whole number of at least one.
std::optional<double> Count(double value) {
  if (std::isfinite(value) && value >= 1) return value;
  return std::nullopt;
}

// "a × b" when both are known, else "".
std::string Product(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return "";
  return FigureText(a, 0) + " \u00D7 " + FigureText(b, 0);
}

std::string MaterialDisplayName(Material material) {
  return IsKnownMaterial(material) ? texts::ShownWindowText(MaterialRow(material).displayName) : "";
}

template <class Value>
std::array<std::string, 2> AtEnds(const AnalysisResult& r, Value value) {
  return {value(r.atVinMin), value(r.atVinMax)};
}

std::string TemperatureText(const SupplyEndResult& end) {
  if (end.thermalOutcome == analysis::ThermalOutcome::kRunaway) return Words(WindowText::kNoEquilibrium);
  return FigureCell(end, EndFigureId::kTemperature);
}

// The winding's resistance at the temperature of the copper figures; that temperature is named when it is
// not the design's own (no thermal solution: the maximum temperature stands in).
std::string ResistanceText(const SupplyEndResult& end) {
  std::string text = FigureCell(end, EndFigureId::kWindingResistance);
  if (!text.empty() && !end.temperatureC && end.copperTemperatureC)
    text += Filled(WindowText::kAtCopperTemperature, FigureCell(end, EndFigureId::kCopperTemperature));
  return text;
}

std::string ModeText(const SupplyEndResult& end) {
  return end.operatingPoint ? texts::ConductionModeName(end.operatingPoint->mode) : "";
}

// The table's core loss beside the fitted model's, where the two differ by more than 20 %.
std::string TableLossText(const SupplyEndResult& end) {
  if (!end.coreLoss || !end.coreLoss->ModelsDiffer()) return "";
  return FigureText(end.coreLoss->tableLossW, 3);
}

// The core loss's model at the ends: the fitted model's source, or the table's.
std::string CoreLossModelName(const AnalysisResult& r) {
  std::string name;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    if (!end->coreLoss) continue;
    const std::string model = CoreLossModelText(end->coreLoss);
    if (name.find(model) == std::string::npos) name += (name.empty() ? "" : "; ") + model;
  }
  return name;
}

std::string VinTitle(WindowText name, const std::optional<double>& vinV) {
  const std::string volts = FigureText(vinV, 1);
  if (volts.empty()) return Words(name);
  return Filled(WindowText::kVinTitle, Words(name), volts);
}

}  // namespace

std::string FigureText(const std::optional<double>& value, int decimals) {
  if (!value || !std::isfinite(*value)) return "";
  return analysis::FormatFigure(*value, decimals);
}

std::string FigureCell(const analysis::SupplyEndResult& end, analysis::EndFigureId id) {
  return FigureText(analysis::EndValue(end, id), analysis::EndFigureOf(id).decimals);
}

std::array<std::string, 2> SupplyColumnTitles(const AnalysisResult& result) {
  return {VinTitle(WindowText::kVinMinName, result.atVinMin.vinV), VinTitle(WindowText::kVinMaxName, result.atVinMax.vinV)};
}

std::vector<LossRow> LossRows(const AnalysisResult& r) {
  const std::string thermal = r.thermalModel;
  const std::string ac = r.acResistanceModel;
  const std::string rth = FigureCell(r, FigureId::kThermalResistance);
  auto row = [&r](EndFigureId id, const std::string& model) {
    return LossRow{FigureLabel(id), AtEnds(r, [id](const SupplyEndResult& end) { return FigureCell(end, id); }), model};
  };
  auto pointRow = [&r](FigureId id) {
    return LossRow{FigureLabel(id), AtEnds(r, [id](const SupplyEndResult& end) { return FigureCell(end.operatingPoint, id); }),
                   ""};
  };
  std::vector<LossRow> rows = {
      row(EndFigureId::kCoreLoss, CoreLossModelName(r)),
      row(EndFigureId::kCopperDcLoss, ""),
      row(EndFigureId::kCopperAcLoss, ac),
      row(EndFigureId::kTotalLoss, ""),
      {FigureLabel(FigureId::kThermalResistance), {rth, rth}, thermal},
      row(EndFigureId::kTemperatureRise, thermal),
      {FigureLabel(EndFigureId::kTemperature), AtEnds(r, TemperatureText), thermal},
      {FigureLabel(EndFigureId::kWindingResistance), AtEnds(r, ResistanceText), ""},
      row(EndFigureId::kFundamentalAcFactor, ac),
      {Words(WindowText::kModeRow), AtEnds(r, ModeText), ""},
      pointRow(FigureId::kPointPeak),
      pointRow(FigureId::kPointRms),
  };
  // The table's figure beside the fitted model's where they differ by more than 20 % at an end.
  const std::array<std::string, 2> table = AtEnds(r, TableLossText);
  if (!table[0].empty() || !table[1].empty())
    rows.insert(rows.begin() + 1, {Words(WindowText::kTableCoreLossRow), table, Words(WindowText::kNotMeasured)});
  return rows;
}

std::vector<FigureRow> WindingRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::WindingResult& w = r.winding;
  std::string enamelled = FigureCell(w, FigureId::kWireOuterDiameter);
  if (!enamelled.empty() && w.wireBeyondTable) enamelled += Words(WindowText::kEnamelBeyondTable);
  std::string build;
  if (w.buildMm && w.windowWidthMm) {
    build = FigureCell(w, FigureId::kBuild) + " / " + FigureCell(w, FigureId::kWindowWidth);
    if (w.buildExceedsWindow) build += Words(WindowText::kDoesNotFitNote);
  }
  std::string turnLength = FigureCell(w, FigureId::kMeanTurnLength);
  if (!turnLength.empty() && w.turnLengthBasis)
    turnLength += *w.turnLengthBasis == analysis::TurnLengthBasis::kLegDimensions ? Words(WindowText::kTurnByLegs)
                                                                                  : Words(WindowText::kTurnByAeAn);
  return {
      {Words(WindowText::kTurnsTimesStrands), Product(Count(in.turns), Count(in.strands))},
      {FigureLabel(FigureId::kStandardWireDiameter), FigureCell(w, FigureId::kStandardWireDiameter)},
      {Filled(WindowText::kEnamelledRow, std::to_string(r.options.wireGrade)), enamelled},
      {Words(WindowText::kLayersRow), Product(w.layers, w.conductorsPerLayer)},
      {Words(WindowText::kBuildRow), build},
      {FigureLabel(FigureId::kMeanTurnLength), turnLength},
      {FigureLabel(FigureId::kResistance20), FigureCell(w, FigureId::kResistance20)},
  };
}

std::vector<FigureRow> SaturationRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::SaturationResult& s = r.saturation;
  std::string table;
  if (s.saturation25T && s.saturation100T) {
    table = FigureCell(s, FigureId::kSaturation25) + " / " + FigureCell(s, FigureId::kSaturation100);
    if (!s.dataConfirmed) table += Words(WindowText::kNotChecked);
  }
  std::string hot = FigureCell(s, FigureId::kSaturationHot);
  if (!hot.empty()) {
    hot += Filled(WindowText::kAtTemperature, FigureCell(s, FigureId::kHotTemperature));
    // The hot corner is the design's own temperature when that is above the user's maximum.
    if (s.hotTemperatureC && *s.hotTemperatureC > r.options.maxTemperatureC) hot += std::string(" (") + r.thermalModel + ")";
    if (s.hotExtrapolated) hot += Words(WindowText::kExtrapolated);
  }
  return {
      {Words(WindowText::kMaterialRow), MaterialDisplayName(in.material)},
      {Words(WindowText::kBsatTableRow), table},
      {FigureLabel(FigureId::kSaturationHot), hot},
      {FigureLabel(FigureId::kPeakFluxHot), FigureCell(s, FigureId::kPeakFluxHot)},
      {FigureLabel(FigureId::kAllowedFluxHot), FigureCell(s, FigureId::kAllowedFluxHot)},
      {Words(WindowText::kFluxToSaturationRow), FigureText(Percent(s.fluxToSaturationRatio), 0)},
      {FigureLabel(FigureId::kSaturationCurrentHot), FigureCell(s, FigureId::kSaturationCurrentHot)},
      {FigureLabel(FigureId::kCurrentAtFluxLimit), FigureCell(r, FigureId::kCurrentAtFluxLimit)},
  };
}

std::string CoreLossModelText(const std::optional<analysis::CoreLossFigure>& loss) {
  if (!loss) return "";
  if (loss->model == analysis::CoreLossModel::kTable) return Words(WindowText::kLossModelTable);
  return Filled(WindowText::kLossModelFitted, analysis::kFittedLossSourceName);
}

std::array<const char*, kScanColumnCount> ScanColumnTitles() {
  using texts::Text;
  return {
      Text(WindowText::kColumnVin),       Text(WindowText::kColumnMode),      Text(WindowText::kColumnRipple),
      Text(WindowText::kColumnPeak),      Text(WindowText::kColumnFlux),      Text(WindowText::kColumnCoreLoss),
      Text(WindowText::kColumnLossModel), Text(WindowText::kColumnTableLoss), Text(WindowText::kColumnTemperature),
  };
}

std::vector<ScanRow> ScanRows(const AnalysisResult& r) {
  const analysis::SupplyScan& scan = r.supplyScan;
  std::vector<ScanRow> rows;
  rows.reserve(scan.points.size());
  for (std::size_t i = 0; i < scan.points.size(); ++i) {
    const analysis::ScanPoint& p = scan.points[i];
    ScanRow row;
    auto& t = row.texts;
    t[kScanVin] = FigureText(p.vinV, 2);
    if (p.operatingPoint) {
      t[kScanMode] = texts::ConductionModeName(p.operatingPoint->mode);
      t[kScanRipple] = FigureText(p.operatingPoint->ripplePercent, 1);
      t[kScanPeakCurrent] = FigureText(p.operatingPoint->peakA, 2);
      row.discontinuous = p.operatingPoint->mode == analysis::ConductionMode::kDiscontinuous;
    }
    t[kScanPeakFlux] = FigureText(p.peakFluxT, 3);
    if (p.coreLoss) {
      t[kScanCoreLoss] = FigureText(p.coreLoss->lossW, 3);
      t[kScanLossModel] = p.coreLoss->model == analysis::CoreLossModel::kFitted
                              ? Filled(WindowText::kLossModelFittedAt, FigureText(p.coreLoss->modelTemperatureC, 0))
                              : Words(WindowText::kLossModelTable);
      if (p.coreLoss->ModelsDiffer()) t[kScanTableLoss] = FigureText(p.coreLoss->tableLossW, 3);
    }
    t[kScanTemperature] = FigureText(p.temperatureC, 0);
    row.supplyEnd = p.supplyEnd;
    row.hottest = scan.hottest && *scan.hottest == i;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::array<const char*, kWorstCaseColumnCount> WorstCaseColumnTitles() {
  using texts::Text;
  return {
      Text(WindowText::kColumnVin),  "AL",
      Text(WindowText::kColumnTemperature), Text(WindowText::kColumnInductance), Text(WindowText::kColumnRipple),
      Text(WindowText::kColumnMode), Text(WindowText::kColumnPeak), Text(WindowText::kColumnRms),
      Text(WindowText::kColumnFlux), Text(WindowText::kColumnToLimit), Text(WindowText::kColumnToSaturation), "",
  };
}

std::vector<WorstCaseRow> WorstCaseRows(const AnalysisResult& r) {
  const analysis::WorstCase& worst = r.worstCase;
  std::vector<WorstCaseRow> rows;
  rows.reserve(worst.cells.size());
  for (std::size_t i = 0; i < worst.cells.size(); ++i) {
    const analysis::WorstCaseCell& cell = worst.cells[i];
    WorstCaseRow row;
    auto& t = row.texts;
    t[kColumnSupply] = FigureCell(cell, FigureId::kCellVin);
    t[kColumnInductanceCorner] = texts::InductanceCornerName(cell.inductanceCorner, r.options.alTolerancePercent);
    t[kColumnTemperature] = FigureCell(cell, FigureId::kCellTemperature);
    t[kColumnInductance] = FigureCell(cell, FigureId::kCellInductance);
    if (cell.point) {
      t[kColumnRipple] = FigureCell(cell.point, FigureId::kPointRipple);
      t[kColumnMode] = texts::ConductionModeName(cell.point->mode);
      t[kColumnPeakCurrent] = FigureCell(cell.point, FigureId::kPointPeak);
      t[kColumnRmsCurrent] = FigureCell(cell.point, FigureId::kPointRms);
    }
    t[kColumnPeakFlux] = FigureCell(cell, FigureId::kCellPeakFlux);
    t[kColumnFluxToLimit] = FigureText(Percent(cell.fluxToLimitRatio), 0);
    t[kColumnFluxToSaturation] = FigureText(Percent(cell.fluxToSaturationRatio), 0);
    row.binding = worst.bindingCell && *worst.bindingCell == i;
    if (row.binding) t[kColumnMark] = BindingCornerWord();
    row.overFluxLimit = cell.overFluxLimit;
    row.overSaturation = cell.overSaturation;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string BindingCornerText(const AnalysisResult& r) {
  const analysis::WorstCase& worst = r.worstCase;
  if (!worst.bindingCell || *worst.bindingCell >= worst.cells.size()) return "";
  const analysis::WorstCaseCell& cell = worst.cells[*worst.bindingCell];
  const bool saturation = worst.bindingCheck == analysis::FluxCheck::kSaturation;
  std::string text = texts::Fill(texts::Text(WindowText::kBindingCorner), {},
                                 {{'s', Words(saturation ? WindowText::kBySaturation : WindowText::kByLoss)},
                                  {'c', texts::CornerName(cell, r.options.alTolerancePercent)}});
  const std::string share = FigureText(Percent(saturation ? cell.fluxToSaturationRatio : cell.fluxToLimitRatio), 0);
  const std::optional<double>& flux = saturation ? cell.peakFluxSaturationAreaT : cell.peakFluxT;
  if (flux && !share.empty())
    text += Filled(saturation ? WindowText::kBindingFluxSaturation : WindowText::kBindingFluxLimit, FigureText(flux, 3), share);
  return text + ".";
}

std::string HotCornerText(const AnalysisResult& r) {
  const std::optional<double>& hot = r.saturation.hotTemperatureC;
  const std::string degrees = FigureText(hot, 0);
  if (degrees.empty()) return "";
  const bool fromModel = *hot > r.options.maxTemperatureC;
  return Filled(WindowText::kHotCorners, degrees,
                fromModel ? Filled(WindowText::kHotFromModel, r.thermalModel) : Words(WindowText::kHotMaximum));
}

const char* BindingCornerWord() { return texts::Text(WindowText::kBindingWord); }

}  // namespace quandel
