#include "ui/analysis_view/analysis_rows.h"

#include <cmath>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "calc/materials.h"

namespace quandel {

namespace {

using analysis::AnalysisInput;
using analysis::AnalysisResult;
using analysis::SupplyEndResult;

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
  return FigureText(end.temperatureC, analysis::EndFigureOf(analysis::EndFigureId::kTemperature).decimals);
}

// The winding's resistance at the temperature of the copper figures; that temperature is named when it is
// not the design's own (no thermal solution: the maximum temperature stands in).
std::string ResistanceText(const SupplyEndResult& end) {
  std::string text = FigureText(end.windingResistanceMohm, analysis::EndFigureOf(analysis::EndFigureId::kWindingResistance).decimals);
  if (!text.empty() && !end.temperatureC && end.copperTemperatureC)
    text += " (при " + FigureText(end.copperTemperatureC, 0) + " \u00B0C)";
  return text;
}

std::string ModeText(const SupplyEndResult& end) {
  return end.operatingPoint ? texts::ConductionModeName(end.operatingPoint->mode) : "";
}

std::optional<double> PeakCurrent(const SupplyEndResult& end) {
  if (!end.operatingPoint) return std::nullopt;
  return end.operatingPoint->peakA;
}

std::optional<double> RmsCurrent(const SupplyEndResult& end) {
  if (!end.operatingPoint) return std::nullopt;
  return end.operatingPoint->rmsA;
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
  return analysis::FormatDecimal(*value, decimals);
}

std::array<std::string, 2> SupplyColumnTitles(const AnalysisResult& result) {
  return {VinTitle("Uвх мин.", result.atVinMin.vinV), VinTitle("Uвх макс.", result.atVinMax.vinV)};
}

std::vector<LossRow> LossRows(const AnalysisResult& r) {
  const std::string thermal = r.thermalModel;
  const std::string ac = r.acResistanceModel;
  const std::string rth = FigureText(r.thermalResistanceKPerW, 1);
  auto figure = [](analysis::EndFigureId id) {
    return [id](const SupplyEndResult& end) {
      return FigureText(analysis::EndValue(end, id), analysis::EndFigureOf(id).decimals);
    };
  };
  using analysis::EndFigureId;
  std::vector<LossRow> rows = {
      {"Потери в сердечнике, Вт", AtEnds(r, figure(EndFigureId::kCoreLoss)), CoreLossModelName(r)},
      {"Потери в меди, постоянный ток, Вт", AtEnds(r, figure(EndFigureId::kCopperDcLoss)), ""},
      {"Потери в меди, переменный ток, Вт", AtEnds(r, figure(EndFigureId::kCopperAcLoss)), ac},
      {"Потери, всего, Вт", AtEnds(r, figure(EndFigureId::kTotalLoss)), ""},
      {"Тепловое сопротивление, К/Вт", {rth, rth}, thermal},
      {"Перегрев, К", AtEnds(r, figure(EndFigureId::kTemperatureRise)), thermal},
      {"Температура дросселя, \u00B0C", AtEnds(r, TemperatureText), thermal},
      {"Сопротивление обмотки, мОм", AtEnds(r, ResistanceText), ""},
      {"Rac/Rdc основной гармоники", AtEnds(r, figure(EndFigureId::kFundamentalAcFactor)), ac},
      {"Режим тока", AtEnds(r, ModeText), ""},
      {"Пиковый ток, А", AtEnds(r, [](const SupplyEndResult& end) { return FigureText(PeakCurrent(end), 2); }), ""},
      {"Действующий ток, А", AtEnds(r, [](const SupplyEndResult& end) { return FigureText(RmsCurrent(end), 2); }), ""},
  };
  // The table's figure beside the fitted model's where they differ by more than 20 % at an end.
  const std::array<std::string, 2> table = AtEnds(r, TableLossText);
  if (!table[0].empty() || !table[1].empty())
    rows.insert(rows.begin() + 1, {"Потери в сердечнике по таблице материала, Вт", table, "не по измерениям"});
  return rows;
}

std::vector<FigureRow> WindingRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::WindingResult& w = r.winding;
  std::string enamelled = FigureText(w.wireOuterDiameterMm, 3);
  if (!enamelled.empty() && w.wireBeyondTable) enamelled += " (эмаль как у 5 мм)";
  std::string build;
  if (w.buildMm && w.windowWidthMm) {
    build = FigureText(w.buildMm, 2) + " / " + FigureText(w.windowWidthMm, 2);
    if (w.buildExceedsWindow) build += " (не помещается)";
  }
  std::string turnLength = FigureText(w.meanTurnLengthMm, 1);
  if (!turnLength.empty() && w.turnLengthBasis)
    turnLength += *w.turnLengthBasis == analysis::TurnLengthBasis::kLegDimensions ? " (по размерам керна)"
                                                                                  : " (оценка по Ae и An)";
  return {
      {"Витки \u00D7 жилы", Product(Count(in.turns), Count(in.strands))},
      {"Провод по МЭК 60317, мм", FigureText(w.standardWireDiameterMm, 3)},
      {"С эмалью, класс " + std::to_string(r.options.wireGrade) + ", мм", enamelled},
      {"Слои \u00D7 проводов в слое", Product(w.layers, w.conductorsPerLayer)},
      {"Толщина намотки / ширина окна, мм", build},
      {"Средняя длина витка, мм", turnLength},
      {"Сопротивление при 20 \u00B0C, мОм", FigureText(w.resistance20Mohm, 3)},
  };
}

std::vector<FigureRow> SaturationRows(const AnalysisInput& in, const AnalysisResult& r) {
  const analysis::SaturationResult& s = r.saturation;
  std::string table;
  if (s.saturation25T && s.saturation100T) {
    table = FigureText(s.saturation25T, 3) + " / " + FigureText(s.saturation100T, 3);
    if (!s.dataConfirmed) table += " (не сверено)";
  }
  std::string hot = FigureText(s.saturationHotT, 3);
  if (!hot.empty()) {
    hot += " при " + FigureText(s.hotTemperatureC, 0) + " \u00B0C";
    // The hot corner is the design's own temperature when that is above the user's maximum.
    if (s.hotTemperatureC && *s.hotTemperatureC > r.options.maxTemperatureC) hot += std::string(" (") + r.thermalModel + ")";
    if (s.hotExtrapolated) hot += ", экстраполяция";
  }
  return {
      {"Материал", MaterialDisplayName(in.material)},
      {"Bsat при 25 / 100 \u00B0C, Тл", table},
      {"Bsat в горячем углу, Тл", hot},
      {"Bпик в горячем углу, Тл", FigureText(s.peakFluxHotT, 3)},
      {"Допустимо Bsat/1.2, Тл", FigureText(s.allowedFluxHotT, 3)},
      {"Bпик от Bsat/1.2, %", FigureText(Percent(s.fluxToSaturationRatio), 0)},
      {"Ток насыщения в горячем углу, А", FigureText(s.saturationCurrentHotA, 2)},
      {"Ток при Bmax по потерям, А", FigureText(r.currentAtFluxLimitA, 2)},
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
    t[kColumnSupply] = FigureText(cell.vinV, 1);
    t[kColumnInductanceCorner] = texts::InductanceCornerName(cell.inductanceCorner, r.options.alTolerancePercent);
    t[kColumnTemperature] = FigureText(cell.temperatureC, 0);
    t[kColumnInductance] = FigureText(cell.inductanceUH, 3);
    if (cell.point) {
      t[kColumnRipple] = FigureText(cell.point->ripplePercent, 1);
      t[kColumnMode] = texts::ConductionModeName(cell.point->mode);
      t[kColumnPeakCurrent] = FigureText(cell.point->peakA, 2);
      t[kColumnRmsCurrent] = FigureText(cell.point->rmsA, 2);
    }
    t[kColumnPeakFlux] = FigureText(cell.peakFluxT, 3);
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
  if (cell.peakFluxT && !share.empty())
    text += "; Bпик " + FigureText(cell.peakFluxT, 3) + " Тл, " + share + (saturation ? " % от Bsat/1.2" : " % от Bmax");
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
