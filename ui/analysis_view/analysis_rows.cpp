#include "ui/analysis_view/analysis_rows.h"

#include <cmath>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "calc/materials.h"

namespace quandel {

namespace {

using analysis::AnalysisInput;
using analysis::AnalysisResult;
using analysis::EndFigureId;
using analysis::FigureId;
using analysis::SupplyEndResult;
using texts::FigureLabel;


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

const char* MaterialDisplayName(Material material) {
  return IsKnownMaterial(material) ? MaterialRow(material).displayName : "";
}

template <class Value>
std::array<std::string, 2> AtEnds(const AnalysisResult& r, Value value) {
  return {value(r.atVinMin), value(r.atVinMax)};
}

std::string TemperatureText(const SupplyEndResult& end) {
  if (end.thermalOutcome == analysis::ThermalOutcome::kRunaway) return "нет равновесия";
  return FigureCell(end, EndFigureId::kTemperature);
}

// The winding's resistance at the temperature of the copper figures; that temperature is named when it is
// not the design's own (no thermal solution: the maximum temperature stands in).
std::string ResistanceText(const SupplyEndResult& end) {
  std::string text = FigureCell(end, EndFigureId::kWindingResistance);
  if (!text.empty() && !end.temperatureC && end.copperTemperatureC)
    text += " (при " + FigureCell(end, EndFigureId::kCopperTemperature) + " \u00B0C)";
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

std::string VinTitle(const char* name, const std::optional<double>& vinV) {
  std::string title = name;
  const std::string volts = FigureText(vinV, 1);
  if (!volts.empty()) title += " " + volts + " В";
  return title;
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
  return {VinTitle("Uвх мин.", result.atVinMin.vinV), VinTitle("Uвх макс.", result.atVinMax.vinV)};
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
      {"Режим тока", AtEnds(r, ModeText), ""},
      pointRow(FigureId::kPointPeak),
      pointRow(FigureId::kPointRms),
  };
  // The table's figure beside the fitted model's where they differ by more than 20 % at an end.
  const std::array<std::string, 2> table = AtEnds(r, TableLossText);
  if (!table[0].empty() || !table[1].empty())
    rows.insert(rows.begin() + 1, {"Потери в сердечнике по таблице материала, Вт", table, "не по измерениям"});
  return rows;
}

std::vector<FigureRow> WindingRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::WindingResult& w = r.winding;
  std::string enamelled = FigureCell(w, FigureId::kWireOuterDiameter);
  if (!enamelled.empty() && w.wireBeyondTable) enamelled += " (эмаль как у 5 мм)";
  std::string build;
  if (w.buildMm && w.windowWidthMm) {
    build = FigureCell(w, FigureId::kBuild) + " / " + FigureCell(w, FigureId::kWindowWidth);
    if (w.buildExceedsWindow) build += " (не помещается)";
  }
  std::string turnLength = FigureCell(w, FigureId::kMeanTurnLength);
  if (!turnLength.empty() && w.turnLengthBasis)
    turnLength += *w.turnLengthBasis == analysis::TurnLengthBasis::kLegDimensions ? " (по размерам керна)"
                                                                                  : " (оценка по Ae и An)";
  return {
      {"Витки \u00D7 жилы", Product(Count(in.turns), Count(in.strands))},
      {FigureLabel(FigureId::kStandardWireDiameter), FigureCell(w, FigureId::kStandardWireDiameter)},
      {"С эмалью, класс " + std::to_string(r.options.wireGrade) + ", мм", enamelled},
      {"Слои \u00D7 проводов в слое", Product(w.layers, w.conductorsPerLayer)},
      {"Толщина намотки / ширина окна, мм", build},
      {FigureLabel(FigureId::kMeanTurnLength), turnLength},
      {FigureLabel(FigureId::kResistance20), FigureCell(w, FigureId::kResistance20)},
  };
}

std::vector<FigureRow> SaturationRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::SaturationResult& s = r.saturation;
  std::string table;
  if (s.saturation25T && s.saturation100T) {
    table = FigureCell(s, FigureId::kSaturation25) + " / " + FigureCell(s, FigureId::kSaturation100);
    if (!s.dataConfirmed) table += " (не сверено)";
  }
  std::string hot = FigureCell(s, FigureId::kSaturationHot);
  if (!hot.empty()) {
    hot += " при " + FigureCell(s, FigureId::kHotTemperature) + " \u00B0C";
    // The hot corner is the design's own temperature when that is above the user's maximum.
    if (s.hotTemperatureC && *s.hotTemperatureC > r.options.maxTemperatureC) hot += std::string(" (") + r.thermalModel + ")";
    if (s.hotExtrapolated) hot += ", экстраполяция";
  }
  return {
      {"Материал", MaterialDisplayName(in.material)},
      {"Bsat при 25 / 100 \u00B0C, Тл", table},
      {FigureLabel(FigureId::kSaturationHot), hot},
      {FigureLabel(FigureId::kPeakFluxHot), FigureCell(s, FigureId::kPeakFluxHot)},
      {FigureLabel(FigureId::kAllowedFluxHot), FigureCell(s, FigureId::kAllowedFluxHot)},
      {"Bпик от Bsat/1.2, %", FigureText(Percent(s.fluxToSaturationRatio), 0)},
      {FigureLabel(FigureId::kSaturationCurrentHot), FigureCell(s, FigureId::kSaturationCurrentHot)},
      {FigureLabel(FigureId::kCurrentAtFluxLimit), FigureCell(r, FigureId::kCurrentAtFluxLimit)},
  };
}

std::string CoreLossModelText(const std::optional<analysis::CoreLossFigure>& loss) {
  if (!loss) return "";
  if (loss->model == analysis::CoreLossModel::kTable) return "таблица, не по измерениям";
  return std::string("по измерениям (") + analysis::kFittedLossSourceName + ")";
}

const std::array<const char*, kScanColumnCount>& ScanColumnTitles() {
  static const std::array<const char*, kScanColumnCount> titles = {
      "Uвх, В", "Режим", "Пульсации, %", "Iпик, А", "Bпик, Тл", "Pсерд., Вт", "Модель потерь",
      "По таблице, Вт", "T, \u00B0C",
  };
  return titles;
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
                              ? "по измерениям, " + FigureText(p.coreLoss->modelTemperatureC, 0) + " \u00B0C"
                              : "таблица, не по измерениям";
      if (p.coreLoss->ModelsDiffer()) t[kScanTableLoss] = FigureText(p.coreLoss->tableLossW, 3);
    }
    t[kScanTemperature] = FigureText(p.temperatureC, 0);
    row.supplyEnd = p.supplyEnd;
    row.hottest = scan.hottest && *scan.hottest == i;
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::array<const char*, kWorstCaseColumnCount>& WorstCaseColumnTitles() {
  static const std::array<const char*, kWorstCaseColumnCount> titles = {
      "Uвх, В", "AL", "T, \u00B0C", "L, мкГн", "Пульсации, %", "Режим", "Iпик, А", "Iдейств., А", "Bпик, Тл",
      "от Bmax, %", "от Bsat/1.2, %", "",
  };
  return titles;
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
    if (row.binding) t[kColumnMark] = kBindingCornerWord;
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
  std::string text = std::string("Определяющий угол (") + (saturation ? "по насыщению" : "по потерям") +
                     "): " + texts::CornerName(cell, r.options.alTolerancePercent);
  const std::string share = FigureText(Percent(saturation ? cell.fluxToSaturationRatio : cell.fluxToLimitRatio), 0);
  const std::optional<double>& flux = saturation ? cell.peakFluxSaturationAreaT : cell.peakFluxT;
  if (flux && !share.empty())
    text += "; Bпик " + FigureText(flux, 3) + " Тл, " + share + (saturation ? " % от Bsat/1.2" : " % от Bmax");
  return text + ".";
}

std::string HotCornerText(const AnalysisResult& r) {
  const std::optional<double>& hot = r.saturation.hotTemperatureC;
  const std::string degrees = FigureText(hot, 0);
  if (degrees.empty()) return "";
  const bool fromModel = *hot > r.options.maxTemperatureC;
  return "Горячие углы: " + degrees + " \u00B0C (" +
         (fromModel ? std::string("температура дросселя по ") + r.thermalModel : std::string("предельная температура")) +
         ").";
}

}  // namespace quandel
