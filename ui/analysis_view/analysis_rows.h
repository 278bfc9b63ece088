// The analysis window's tables as texts, built from the analysis's numbers: the losses and temperatures at
// both supply ends, the winding, the saturation check and the worst-case matrix. The window only puts these
// texts into cells and colours the cells the flags name.
//
// Texts are UTF-8 (nothing here touches the design sheet, whose texts are code page 1251). A figure that is
// not known is the empty text: never "nan", "inf" or a dash (and no text here uses the dash otherwise). Numbers have a decimal point and a fixed number
// of decimals, as in the main window. Wherever a temperature comes from the thermal model, the model's name
// stands in the row's model column ("Maniktala, 2012"); the AC copper figures name theirs ("Dowell, 1966").
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/figures.h"

namespace quandel {

// `value` with `decimals` decimals (analysis::FormatFigure); "" when it is not known or not a finite number.
std::string FigureText(const std::optional<double>& value, int decimals);

// A listed figure of `part` (analysis/figures.h) with the list's decimals; "" when it, or the part, is not
// known.
template <class Part>
std::string FigureCell(const Part& part, analysis::FigureId id) {
  return FigureText(analysis::FigureValue(part, id), analysis::FigureDecimals<Part>(id));
}
template <class Part>
std::string FigureCell(const std::optional<Part>& part, analysis::FigureId id) {
  return part ? FigureCell(*part, id) : std::string();
}
std::string FigureCell(const analysis::SupplyEndResult& end, analysis::EndFigureId id);

// The two supply columns' titles: "Uвх мин. 10.8 В", "Uвх макс. 14.4 В" ("Uвх мин." without a voltage).
std::array<std::string, 2> SupplyColumnTitles(const analysis::AnalysisResult& result);

// A row of the loss table: the quantity with its unit, its value at each supply end, the model.
struct LossRow {
  std::string quantity;
  std::array<std::string, 2> atEnds;  // Vin min, Vin max
  std::string model;
};
std::vector<LossRow> LossRows(const analysis::AnalysisResult& result);

// A row of the winding or the saturation list (a temperature the thermal model gave names it in the value).
struct FigureRow {
  std::string quantity;
  std::string value;
};
std::vector<FigureRow> WindingRows(const analysis::AnalysisInput& input, const analysis::AnalysisResult& result);
std::vector<FigureRow> SaturationRows(const analysis::AnalysisInput& input, const analysis::AnalysisResult& result);

// The worst-case matrix: one row per corner, in the analysis's order (supply, then AL -tol / nominal / +tol,
// then 25 degC / hot).
enum WorstCaseColumn : std::size_t {
  kColumnSupply,
  kColumnInductanceCorner,
  kColumnTemperature,
  kColumnInductance,
  kColumnRipple,
  kColumnMode,
  kColumnPeakCurrent,
  kColumnRmsCurrent,
  kColumnPeakFlux,
  kColumnFluxToLimit,
  kColumnFluxToSaturation,
  kColumnMark,
  kWorstCaseColumnCount
};
std::array<const char*, kWorstCaseColumnCount> WorstCaseColumnTitles();

struct WorstCaseRow {
  std::array<std::string, kWorstCaseColumnCount> texts;
  bool binding = false;          // the corner that binds the design: marked by colour and by a word
  bool overFluxLimit = false;    // Bpk above the loss-based limit (beyond the main window's 0.5 mT)
  bool overSaturation = false;   // Bpk above Bsat(T) / 1.2
};
// The word that marks the binding corner.
const char* BindingCornerWord();
std::vector<WorstCaseRow> WorstCaseRows(const analysis::AnalysisResult& result);
// The supply range scanned: one row per point, in rising Vin.
enum ScanColumn : std::size_t {
  kScanVin,
  kScanMode,
  kScanRipple,
  kScanPeakCurrent,
  kScanPeakFlux,
  kScanCoreLoss,
  kScanLossModel,
  kScanTableLoss,
  kScanTemperature,
  kScanColumnCount
};
std::array<const char*, kScanColumnCount> ScanColumnTitles();
struct ScanRow {
  std::array<std::string, kScanColumnCount> texts;
  bool supplyEnd = false;
  bool discontinuous = false;
  bool hottest = false;
};
std::vector<ScanRow> ScanRows(const analysis::AnalysisResult& result);
// The core loss's model as its column names it: "по измерениям, 87 °C" or "таблица, не по измерениям".
std::string CoreLossModelText(const std::optional<analysis::CoreLossFigure>& loss);

// "Определяющий угол (по потерям): Uвх мин. 10.8 В, AL +10 %, 100 °C; Bпик 0.212 Тл, 106 % от Bmax."; ""
// without one.
std::string BindingCornerText(const analysis::AnalysisResult& result);
// Where the hot corners' temperature comes from: "Горячие углы: 100 °C (предельная температура)." or, when
// the choke runs hotter, "Горячие углы: 131 °C (температура дросселя по Maniktala, 2012)."; "" unknown.
std::string HotCornerText(const analysis::AnalysisResult& result);

}  // namespace quandel
