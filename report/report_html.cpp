#include "report/report_html.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/window_words.h"
#include "texts/report_texts.h"
#include "texts/card_texts.h"
#include "texts/winding_card.h"
#include "calc/number_checks.h"
#include "catalogue/core_shapes.h"
#include "report/core_pictures.h"
#include "report/html_text.h"
#include "report/scan_section.h"
#include "report/waveform_plot.h"

namespace quandel::report {

namespace {

using analysis::FormatDecimal;
using analysis::FigureId;
using analysis::FormatFigure;
using analysis::InductanceCorner;
using analysis::SupplyCorner;
using analysis::SupplyEndResult;
using analysis::WorstCaseCell;
using texts::Fill;
using R = texts::ReportText;

const char* T(R key) { return texts::Text(key); }

// The core picture in the header, CSS px (the window's 150 x 117 px picture at three quarters).
constexpr double kPictureWidthPx = 112.5;
constexpr double kPictureHeightPx = 87.75;

// Print-friendly style for one A4 page; only simple selectors, which Qt's rich text understands as well.
constexpr char kStyle[] = R"css(
@page { size: A4; margin: 10mm; }
body { font-family: 'DejaVu Sans', sans-serif; font-size: 7.5pt; color: #000000; margin: 0; }
h1 { font-size: 12pt; font-weight: bold; margin: 0; }
h2 { font-size: 8.5pt; font-weight: bold; margin-top: 4pt; margin-bottom: 1pt; color: #1f3f6f; }
p { margin-top: 1pt; margin-bottom: 1pt; }
table { border-collapse: collapse; width: 100%; }
td.col { vertical-align: top; }
td, th { padding: 0.6pt 2pt; }
th { font-weight: bold; background-color: #e8edf4; }
.v { text-align: right; white-space: nowrap; }
tr.z td { background-color: #f4f6f9; }
.kind { font-size: 8pt; color: #444444; }
.meta { font-size: 8pt; }
.alert { color: #a00000; font-weight: bold; }
.warn { color: #8a4b00; }
.small { font-size: 6.5pt; color: #333333; }
.binding { font-weight: bold; color: #a00000; }
.end { font-weight: bold; }
td.verdict { font-size: 8.5pt; font-weight: bold; }
)css";

std::string Esc(std::string_view text) { return EscapeHtml(text); }

// A figure as the analysis shows it (FormatFigure: no "-0.0", exponent form where the decimals lose it).
std::string Num(const std::optional<double>& value, int decimals) { return Esc(FormatFigure(value, decimals)); }
std::string Num(double value, int decimals) { return Esc(FormatFigure(value, decimals)); }
// A listed figure of the analysis (analysis/figures.h) with the list's decimals.
template <class Part>
std::string Fig(const Part& part, analysis::FigureId id) {
  return Esc(analysis::FigureText(part, id));
}

// A two-column table of label and value; rows alternate in shade.
class ValueTable {
 public:
  explicit ValueTable(std::string& out) : out_(out) {
    out_ += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n";
  }
  ~ValueTable() { out_ += "</table>\n"; }
  ValueTable(const ValueTable&) = delete;
  ValueTable& operator=(const ValueTable&) = delete;

  // `label` is plain UTF-8; `valueHtml` is already escaped.
  void Row(std::string_view label, const std::string& valueHtml) {
    out_ += (rows_++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out_ += "<td>" + Esc(label) + "</td><td class=\"v\" align=\"right\">" + valueHtml + "</td></tr>\n";
  }
  // A value that is a phrase: it may wrap, and reads from the left.
  void TextRow(std::string_view label, const std::string& valueHtml) {
    out_ += (rows_++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out_ += "<td>" + Esc(label) + "</td><td>" + valueHtml + "</td></tr>\n";
  }

 private:
  std::string& out_;
  int rows_ = 0;
};

// A table of a quantity at both ends of the supply range.
class EndsTable {
 public:
  EndsTable(std::string& out, const std::string& lowHeadingHtml, const std::string& highHeadingHtml) : out_(out) {
    out_ += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th align=\"left\" width=\"52%\">" +
            Esc(T(R::kQuantity)) + "</th><th class=\"v\" align=\"right\" width=\"24%\">" + lowHeadingHtml +
            "</th><th class=\"v\" align=\"right\" width=\"24%\">" + highHeadingHtml + "</th></tr>\n";
  }
  ~EndsTable() { out_ += "</table>\n"; }
  EndsTable(const EndsTable&) = delete;
  EndsTable& operator=(const EndsTable&) = delete;

  void Row(std::string_view label, const std::string& lowHtml, const std::string& highHtml) {
    out_ += (rows_++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out_ += "<td>" + Esc(label) + "</td><td class=\"v\" align=\"right\">" + lowHtml +
            "</td><td class=\"v\" align=\"right\">" + highHtml + "</td></tr>\n";
  }
  // One value for both ends.
  void Row(std::string_view label, const std::string& bothHtml) {
    out_ += (rows_++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out_ += "<td>" + Esc(label) + "</td><td class=\"v\" align=\"right\" colspan=\"2\">" + bothHtml + "</td></tr>\n";
  }

 private:
  std::string& out_;
  int rows_ = 0;
};

std::string TopologyText(int topology) {
  if (topology == kStepUp) return T(R::kStepUp);
  if (topology == kStepDown) return T(R::kStepDown);
  return T(R::kNoTopology);
}

// The window's field, and a second field after a blank when that one is not empty (a value and its unit).
std::string FieldWith(const std::string& value, const std::string& after) {
  std::string html = FieldHtml(value);
  if (!value.empty() && !after.empty()) html += " " + FieldHtml(after);
  return html;
}

// A share as a whole percentage, "106 %".
std::string Percent(const std::optional<double>& ratio) {
  if (!ratio || !std::isfinite(*ratio)) return kUnknownText;
  return Num(*ratio * 100, 0) + " %";
}

std::optional<double> Ratio(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b || !(*b > 0)) return std::nullopt;
  return Known(*a / *b);
}

std::string ToleranceText(double tolerancePercent) {
  return FormatFigure(tolerancePercent, tolerancePercent == std::round(tolerancePercent) ? 0 : 1);
}

const WorstCaseCell* FindCell(const analysis::WorstCase& worstCase, SupplyCorner supply, InductanceCorner corner,
                              bool hot) {
  for (const WorstCaseCell& cell : worstCase.cells)
    if (cell.supply == supply && cell.inductanceCorner == corner && cell.hot == hot) return &cell;
  return nullptr;
}

// The figures of one end of the supply range that the results table shows.
struct EndFigures {
  const SupplyEndResult* end = nullptr;
  const WorstCaseCell* nominalHot = nullptr;  // nominal AL at the hot temperature
};

EndFigures FiguresOf(const ReportInput& input, const SupplyEndResult& end) {
  EndFigures f;
  f.end = &end;
  f.nominalHot = FindCell(input.analysis.worstCase, end.end, InductanceCorner::kNominal, true);
  return f;
}

std::string CellFigure(const WorstCaseCell* cell, FigureId id) {
  if (cell == nullptr) return kUnknownText;
  return Fig(*cell, id);
}

std::string TemperatureRise(const SupplyEndResult& end) {
  if (end.thermalOutcome == analysis::ThermalOutcome::kRunaway) return Esc(T(R::kRunaway));
  return Esc(analysis::EndFigureText(end, analysis::EndFigureId::kTemperatureRise));
}

// The verdict as the report's headline: its word and its findings above pass (texts::VerdictText), on green, amber or red (the
// words carry it for a reader who does not see the colour, and on a grey print).
void VerdictHeadline(std::string& out, const ReportInput& input) {
  const analysis::Verdict& v = input.analysis.verdict;
  const char* background = "#ececec";
  switch (v.status) {
    case analysis::VerdictStatus::kPass: background = "#ddf0d5"; break;
    case analysis::VerdictStatus::kWarning: background = "#fcefc4"; break;
    case analysis::VerdictStatus::kFail: background = "#f6d2cf"; break;
    case analysis::VerdictStatus::kUnknown: break;
  }
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr><td class=\"verdict\" bgcolor=\"" +
         std::string(background) + "\">" + Esc(texts::VerdictText(v)) + "</td></tr></table>\n";
}

void Header(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\">\n";
  out += "<p class=\"kind\">" + Esc(T(R::kKind)) + "</p>\n";
  out += "<h1>" + Esc(input.designName.empty() ? std::string(kUnknownText) : input.designName) + "</h1>\n";
  out += "<p class=\"meta\">" + Esc(TopologyText(s.m_nTopology)) + " &#183; " + Esc(T(R::kDate)) +
         Esc(input.dateText) + " &#183; Quandel " + Esc(ProgramVersion()) + "</p>\n";
  if (input.windowDiffers)
    out += "<p class=\"alert\">" +
           Esc(T(R::kWindowDiffers)) +
           "</p>\n";
  if (input.outcome.end != CalculationEnd::kCompleted)
    out += "<p class=\"alert\">" +
           Esc(T(R::kCalculationStopped)) + "</p>\n";
  out += "</td><td align=\"right\" valign=\"top\" width=\"" + Num(kPictureWidthPx + 8, 0) + "\">";
  const CoreShapeRow* shape = CoreShape(s.m_nShape);
  const std::string_view picture = shape != nullptr ? CorePictureSvg(shape->picture) : std::string_view();
  if (!picture.empty()) out += ResizedSvg(picture, kPictureWidthPx, kPictureHeightPx);
  out += "</td></tr></table>\n";
}

void OperatingConditions(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const bool byRds = s.m_nSwitchModel == kByChannelResistance;
  out += "<h2>" + Esc(T(R::kOperatingConditions)) + "</h2>\n";
  ValueTable t(out);
  t.Row(T(R::kConverter), Esc(TopologyText(s.m_nTopology)));
  t.Row(T(R::kSupplyVoltage), FieldHtml(s.m_strVinMin) + " &#8230; " + FieldHtml(s.m_strVinMax));
  t.Row(T(R::kOutputVoltage), FieldHtml(s.m_strVout));
  t.Row(T(R::kOutputCurrent), FieldHtml(s.m_strIout));
  t.Row(T(R::kRippleShare), FieldHtml(s.m_strRipple));
  t.Row(T(R::kFrequency), FieldHtml(s.m_strFreq));
  t.Row(T(R::kRds), FieldHtml(s.m_strRds) + (byRds ? Esc(T(R::kGiven)) : std::string()));
  t.Row(T(R::kUsat), FieldHtml(s.m_strUsat) + Esc(byRds ? T(R::kCalculated) : T(R::kGiven)));
  t.Row(T(R::kDiodeDrop), FieldHtml(s.m_strVdiode));
  t.Row(T(R::kCurrentDensityField), FieldHtml(s.m_strJ));
  t.Row(T(R::kAmbient), Num(input.analysis.options.ambientC, 0));
  t.Row(T(R::kMaxTemperature), Num(input.analysis.options.maxTemperatureC, 0));
}

void Winding(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const analysis::WindingResult& w = input.analysis.winding;
  out += "<h2>" + Esc(T(R::kWinding)) + "</h2>\n";
  ValueTable t(out);
  t.Row(T(R::kTurns), FieldHtml(s.m_strTurns));
  std::string wire = FieldHtml(s.m_strWireD);
  if (!s.m_strSkin.empty()) wire += " (" + FieldHtml(s.m_strSkin) + ")";
  t.Row(T(R::kWireDiameter), wire);
  std::string grade = Esc(Fill(T(R::kWireGrade), {input.analysis.options.wireGrade == 2 ? 2.0 : 1.0}));
  if (w.standardWireDiameterMm && input.inputs.wireDiameterMm != *w.standardWireDiameterMm)
    grade += Esc(Fill(T(R::kNearestSize), {*w.standardWireDiameterMm}));
  t.Row(T(R::kEnamelledWire), grade);
  t.Row(T(R::kOuterDiameter),
        Fig(w, FigureId::kWireOuterDiameter) + (w.wireBeyondTable ? Esc(T(R::kBeyondTable)) : std::string()));
  t.Row(T(R::kStrands), FieldHtml(s.m_strStrands));
  // The layers with the whole turns of each ("2 (turns by layer: 2 + 1)"), or the conductors a layer holds
  // where no whole turn fits one.
  std::string layers = Fig(w, FigureId::kLayers);
  if (!w.turnsByLayer.empty())
    layers += Esc(Fill(texts::Text(texts::CardText::kTurnsByLayerInLayers), {},
                       {{'l', texts::TurnsByLayerText(w.turnsByLayer)}}));
  else if (w.conductorsPerLayer)
    layers += Esc(Fill(T(R::kPerLayer), {*w.conductorsPerLayer}));
  t.Row(T(R::kLayers), layers);
  // The winding card gives the build to the micrometre, one decimal more than the window.
  t.Row(T(R::kBuildAndWindow),
        Num(w.buildMm, 3) + " / " + Num(w.windowWidthMm, 3) +
            (w.buildExceedsWindow ? Esc(T(R::kDoesNotFit)) : std::string()));
  std::string mlt = Fig(w, FigureId::kMeanTurnLength);
  if (w.meanTurnLengthMm && w.turnLengthBasis && *w.turnLengthBasis != analysis::TurnLengthBasis::kLegDimensions)
    mlt += Esc(T(R::kTurnLengthEstimated));
  t.Row(T(R::kMeanTurnLength), mlt);
  t.Row(T(R::kResistance20), Fig(w, FigureId::kResistance20));
  t.Row(T(R::kInductance), FieldWith(s.m_strL, s.m_strLUnit));
  t.Row(T(R::kMinimumInductance), FieldWith(s.m_strLmin, s.m_strLminUnit));
  t.Row(T(R::kMaxCurrentDensity), FieldHtml(s.m_strJmax));
}

// The winding card's bill of materials: what to order and check, and the rule of the insulation between
// layers.
void BillOfMaterials(std::string& out, const ReportInput& input) {
  out += "<h2>" + Esc(texts::Text(texts::CardText::kBillOfMaterials)) + "</h2>\n";
  // "Label: value" a line in the small type under the core, so that the report keeps to one page; the
  // insulation rule goes with the assumptions under the warnings.
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n";
  const std::vector<texts::CardRow> rows = texts::BillOfMaterialsRows(input.analysis);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const texts::CardRow& row = rows[i];
    const std::string value = row.value.empty() ? std::string(kUnknownText) : Esc(row.value);
    out += std::string(i % 2 == 1 ? "<tr class=\"z\">" : "<tr>") + "<td class=\"small\">" + Esc(row.label) +
           ": " + (row.flagged ? "<span class=\"warn\">" + value + "</span>" : value) + "</td></tr>\n";
  }
  out += "</table>\n";
}

void Core(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const analysis::AnalysisResult& a = input.analysis;
  out += "<h2>" + Esc(T(R::kCore)) + "</h2>\n";
  std::vector<std::string> notes;  // under the table: the gap's remarks
  {
    ValueTable t(out);
    const CoreShapeRow* shape = CoreShape(s.m_nShape);
    t.Row(T(R::kShape), shape != nullptr ? Esc(texts::ShownShapeName(*shape)) : std::string(kUnknownText));
    t.Row(T(R::kCoreName), FieldHtml(s.m_strCoreName));
    t.Row(T(R::kMaterial), FieldHtml(s.m_strMaterial));
    const std::pair<const char*, const std::string*> dims[] = {
        {"A", &s.m_strDimA}, {"B", &s.m_strDimB}, {"C", &s.m_strDimC},    {"D", &s.m_strDimD},
        {"H", &s.m_strDimH}, {"h", &s.m_strDimLowH}, {"I", &s.m_strDimI}};
    std::string dimensions;
    for (const auto& [letter, text] : dims) {
      if (text->empty()) continue;
      if (!dimensions.empty()) dimensions += " &#183; ";
      dimensions += std::string(letter) + "&#160;" + FieldHtml(*text);
    }
    if (!dimensions.empty()) t.Row(T(R::kDimensions), dimensions);
    t.Row(T(R::kAe), FieldHtml(s.m_strAe));
    t.Row(T(R::kAn), FieldHtml(s.m_strAn));
    t.Row(T(R::kLe), FieldHtml(s.m_strLe));
    t.Row(T(R::kVe), FieldHtml(s.m_strVe));
    t.Row(T(R::kMu), FieldHtml(s.m_strMu));
    t.Row(T(R::kGap), FieldHtml(s.m_strGap));
    t.Row(T(R::kSpacer), Fig(a, FigureId::kSpacerPerLeg));
    if (a.gapMaking) {
      const analysis::GapMakingResult& g = *a.gapMaking;
      if (g.grindDepthPerHalfMm)
        t.Row(g.groundHalves == 2 ? T(R::kGrindBothHalves) : T(R::kGrindOneHalf),
              Fig(g, FigureId::kGrindDepthPerHalf));
      notes.push_back(Fill(T(R::kGapMaking), {}, {{'n', texts::GapMakingName(g.making)}}));
      if (g.gapBeyondFringingRule)
        notes.push_back(Fill(T(R::kGapBeyondFringingRule), {g.fringingRuleLimitMm.value_or(analysis::kNotKnown)}));
      if (g.modelAssumesCentreLeg)
        notes.push_back(T(R::kSpacerFringing));
    }
    t.Row(T(R::kRequiredGap), FieldHtml(s.m_strGapRequired));
    std::string al = FieldHtml(s.m_strAL);
    if (!s.m_strAL.empty()) al += Esc(Fill(T(R::kTolerance), {}, {{'n', ToleranceText(a.options.alTolerancePercent)}}));
    t.Row(T(R::kAl), al);
    const WorstCaseCell* low = FindCell(a.worstCase, SupplyCorner::kVinMin, InductanceCorner::kLow, false);
    const WorstCaseCell* high = FindCell(a.worstCase, SupplyCorner::kVinMin, InductanceCorner::kHigh, false);
    t.Row(T(R::kAlWithTolerance), low != nullptr && high != nullptr && low->alNH && high->alNH
                                            ? Fig(*low, FigureId::kCellAl) + " &#8230; " + Fig(*high, FigureId::kCellAl)
                                            : std::string(kUnknownText));
    t.Row(T(R::kMuWithGap), FieldHtml(s.m_strMuEff));
    t.Row(T(R::kFluxAmplitude), FieldWith(s.m_strBpk, s.m_strBLimit));
    t.Row(T(R::kCoreLossField), FieldHtml(s.m_strCoreLoss));
  }
  if (!notes.empty()) {
    out += "<p class=\"small\">";
    for (const std::string& note : notes) out += Esc(note) + " ";
    out += "</p>\n";
  }
}

void Results(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const analysis::AnalysisResult& a = input.analysis;
  const DesignResults& r = input.outcome.results;
  const EndFigures lo = FiguresOf(input, a.atVinMin);
  const EndFigures hi = FiguresOf(input, a.atVinMax);
  out += "<h2>" + Esc(T(R::kSupplyEnds)) + "</h2>\n";
  EndsTable t(out, Esc(texts::SupplyCornerName(SupplyCorner::kVinMin, a.atVinMin.vinV)),
              Esc(texts::SupplyCornerName(SupplyCorner::kVinMax, a.atVinMax.vinV)));
  t.Row(T(R::kDuty), FieldHtml(s.m_strDutyLo), FieldHtml(s.m_strDutyHi));
  t.Row(T(R::kInputCurrent), FieldHtml(s.m_strIinLo), FieldHtml(s.m_strIinHi));
  t.Row(T(R::kPeakCurrent), FieldHtml(s.m_strIpkLo), FieldHtml(s.m_strIpkHi));
  t.Row(T(R::kRipplePercent), FieldHtml(s.m_strRippleLo), FieldHtml(s.m_strRippleHi));
  t.Row(T(R::kRippleAmperes), Fig(a.atVinMin.operatingPoint, FigureId::kPointSwing),
        Fig(a.atVinMax.operatingPoint, FigureId::kPointSwing));
  // The RMS current to a milliampere, one decimal more than the window's table.
  auto rms = [](const SupplyEndResult& end) {
    return end.operatingPoint ? Num(end.operatingPoint->rmsA, 3) : std::string(kUnknownText);
  };
  t.Row(T(R::kRmsCurrent), rms(a.atVinMin), rms(a.atVinMax));
  auto mode = [](const EndFigures& f) {
    return f.end->operatingPoint ? Esc(texts::ConductionModeName(f.end->operatingPoint->mode))
                                 : std::string(kUnknownText);
  };
  t.Row(T(R::kMode), mode(lo), mode(hi));
  t.Row(T(R::kPeakFlux), CellFigure(lo.nominalHot, FigureId::kCellPeakFlux),
        CellFigure(hi.nominalHot, FigureId::kCellPeakFlux));
  const std::optional<double> limit =
      input.outcome.end == CalculationEnd::kCompleted ? Known(r.fluxLimitT) : std::nullopt;
  t.Row(Fill(T(R::kPeakToLossLimit), {limit.value_or(analysis::kNotKnown)}),
        Percent(lo.nominalHot ? lo.nominalHot->fluxToLimitRatio : std::nullopt),
        Percent(hi.nominalHot ? hi.nominalHot->fluxToLimitRatio : std::nullopt));
  const WorstCaseCell* hot = lo.nominalHot != nullptr ? lo.nominalHot : hi.nominalHot;
  std::string bsat = T(R::kPeakToBsat);
  if (hot != nullptr && hot->saturationFluxT)
    bsat = Fill(T(R::kPeakToBsatAt), {*hot->saturationFluxT, hot->temperatureC.value_or(analysis::kNotKnown)}) +
           (hot->saturationExtrapolated ? T(R::kExtrapolated) : "");
  auto toSaturation = [](const EndFigures& f) {
    return f.nominalHot ? Percent(Ratio(f.nominalHot->peakFluxSaturationAreaT, f.nominalHot->saturationFluxT))
                        : std::string(kUnknownText);
  };
  t.Row(bsat, toSaturation(lo), toSaturation(hi));
  auto ends = [&a](analysis::EndFigureId id) {
    return std::pair{Esc(analysis::EndFigureText(a.atVinMin, id)), Esc(analysis::EndFigureText(a.atVinMax, id))};
  };
  auto row = [&t, &ends](const std::string& label, analysis::EndFigureId id) {
    const auto [low, high] = ends(id);
    t.Row(label, low, high);
  };
  row(T(R::kCoreLoss), analysis::EndFigureId::kCoreLoss);
  row(Fill(T(R::kCopperLoss), {}, {{'n', a.acResistanceModel}}), analysis::EndFigureId::kCopperLoss);
  row(T(R::kCopperAcLoss), analysis::EndFigureId::kCopperAcLoss);
  row(T(R::kTotalLoss), analysis::EndFigureId::kTotalLoss);
  t.Row(Fill(T(R::kTemperatureRise), {}, {{'n', a.thermalModel}}), TemperatureRise(a.atVinMin),
        TemperatureRise(a.atVinMax));
  t.Row(T(R::kWindingTemperature), Num(a.atVinMin.temperatureC, 1), Num(a.atVinMax.temperatureC, 1));
  row(T(R::kCurrentDensity), analysis::EndFigureId::kCurrentDensity);
  t.Row(T(R::kFill), FieldHtml(s.m_strFill));
  t.Row(T(R::kCapacitorCurrent), FieldHtml(s.m_strIcapRms));
}

void WorstCase(std::string& out, const ReportInput& input) {
  const analysis::AnalysisResult& a = input.analysis;
  const analysis::WorstCase& wc = a.worstCase;
  const double tolerance = a.options.alTolerancePercent;
  out += "<h2>" + Esc(T(R::kWorstCase)) + "</h2>\n";
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th align=\"left\">AL</th><th class=\"v\" align=\"right\">" +
         Esc(texts::SupplyCornerName(SupplyCorner::kVinMin, a.atVinMin.vinV)) + "</th><th class=\"v\" align=\"right\">" +
         Esc(texts::SupplyCornerName(SupplyCorner::kVinMax, a.atVinMax.vinV)) + "</th></tr>\n";
  const WorstCaseCell* binding =
      wc.bindingCell && *wc.bindingCell < wc.cells.size() ? &wc.cells[*wc.bindingCell] : nullptr;
  int row = 0;
  for (InductanceCorner corner : {InductanceCorner::kLow, InductanceCorner::kNominal, InductanceCorner::kHigh}) {
    out += (row++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out += "<td>" + Esc(texts::InductanceCornerName(corner, tolerance)) + "</td>";
    for (SupplyCorner supply : {SupplyCorner::kVinMin, SupplyCorner::kVinMax}) {
      const WorstCaseCell* cell = FindCell(wc, supply, corner, true);
      std::string text = cell != nullptr ? Fig(*cell, FigureId::kCellPeakFlux) + "&#160;" + Esc(T(R::kTesla)) + ", " +
                                               Num(cell->point ? Known(cell->point->peakA) : std::nullopt, 3) +
                                               "&#160;" + Esc(T(R::kAmpere))
                                         : std::string(kUnknownText);
      if (cell != nullptr && binding == cell) text = "<span class=\"binding\">" + text + "</span>";
      out += "<td class=\"v\" align=\"right\">" + text + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  if (binding != nullptr) {
    const std::optional<double>& bindingFlux = wc.bindingCheck == analysis::FluxCheck::kSaturation
                                                   ? binding->peakFluxSaturationAreaT
                                                   : binding->peakFluxT;
    std::string line = Fill(T(R::kBindingCorner), {bindingFlux.value_or(analysis::kNotKnown)},
                            {{'c', texts::CornerName(*binding, tolerance)}});
    if (wc.bindingCheck == analysis::FluxCheck::kSaturation && binding->saturationFluxT)
      line += Fill(T(R::kBindingSaturation), {*binding->saturationFluxT / analysis::kSaturationMargin});
    else if (wc.bindingCheck == analysis::FluxCheck::kLossLimit && binding->fluxToLimitRatio)
      line += Fill(T(R::kBindingLossLimit), {*binding->fluxToLimitRatio * 100});
    out += "<p><span class=\"binding\">" + Esc(line) + "</span></p>\n";
  } else {
    out += "<p>" + Esc(T(R::kBindingUnknown)) + kUnknownText + "</p>\n";
  }
  const analysis::SaturationResult& sat = a.saturation;
  const double unknown = analysis::kNotKnown;
  const std::string saturation =
      Fill(T(R::kSaturationLine), {sat.hotTemperatureC.value_or(unknown), sat.saturationHotT.value_or(unknown),
                                   sat.allowedFluxHotT.value_or(unknown), sat.peakFluxHotT.value_or(unknown),
                                   sat.saturationCurrentHotA.value_or(unknown)});
  out += "<p>" + Esc(saturation) + "</p>\n";
  const analysis::CurrentLimitResult& limit = a.currentLimit;
  if (limit.limitA) {
    std::string line = Fill(T(R::kCurrentLimitLine), {*limit.limitA, limit.margin.value_or(analysis::kNotKnown)});
    if (limit.saturatesAtLimit)
      line += T(R::kSaturatesAtLimit);
    else if (limit.belowMargin)
      line += T(R::kBelowMargin);
    if (limit.limitBelowOperatingPeak) line += T(R::kLimitBelowPeak);
    out += "<p" + std::string(limit.belowMargin || limit.limitBelowOperatingPeak ? " class=\"warn\"" : "") + ">" +
           Esc(line + ".") + "</p>\n";
  }
}

void Waveform(std::string& out, const ReportInput& input) {
  out += "<h2>" + Esc(T(R::kWaveform)) + "</h2>\n";
  const std::string svg = WaveformPlotSvg(input.analysis);
  out += "<p>" + (svg.empty() ? std::string(kUnknownText) : svg) + "</p>\n";
}

void Warnings(std::string& out, const ReportInput& input) {
  out += "<h2>" + Esc(T(R::kWarnings)) + "</h2>\n";
  if (input.warnings.empty()) out += "<p>" + Esc(T(R::kNoWarnings)) + "</p>\n";
  for (const std::string& warning : input.warnings) out += "<p class=\"warn\">" + EscapeHtmlLines(warning) + "</p>\n";
  if (!input.analysis.notes.empty()) {
    out += "<p class=\"small\"><b>" + Esc(T(R::kAssumptions)) + "</b>";
    for (const analysis::Note& note : input.analysis.notes) out += " " + Esc(texts::NoteText(note));
    const std::string rule = texts::InsulationRuleText(input.analysis);
    if (!rule.empty()) out += " " + Esc(rule);
    out += "</p>\n";
  }
}

}  // namespace

std::string ResizedSvg(std::string_view svg, double widthPx, double heightPx) {
  const std::size_t open = svg.find("<svg");
  const std::size_t close = open == std::string_view::npos ? open : svg.find('>', open);
  if (close == std::string_view::npos) return std::string(svg);
  std::size_t tagEnd = close;
  while (tagEnd > open && (svg[tagEnd - 1] == '/' || svg[tagEnd - 1] == ' ')) --tagEnd;  // "<svg .../>"
  std::string tag(svg.substr(open, tagEnd - open));
  auto replace = [&tag](const char* name, double value) {
    const std::string key = std::string(" ") + name + "=\"";
    const std::size_t at = tag.find(key);
    const std::string text = FormatDecimal(value, 2);
    if (at == std::string::npos) {
      tag += key + text + "\"";
      return;
    }
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    if (end == std::string::npos) return;
    tag.replace(start, end - start, text);
  };
  replace("width", widthPx);
  replace("height", heightPx);
  return std::string(svg.substr(0, open)) + tag + std::string(svg.substr(tagEnd));
}

std::string ReportHtml(const ReportInput& input) {
  std::string out;
  out.reserve(64 * 1024);
  out += "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         Esc(input.designName.empty() ? std::string("Quandel") : input.designName) + "</title>\n<style>" + kStyle +
         "</style>\n</head>\n<body>\n";
  Header(out, input);
  VerdictHeadline(out, input);
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  OperatingConditions(out, input);
  Winding(out, input);
  out += "</td><td class=\"col\" width=\"2%\"></td><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  Core(out, input);
  BillOfMaterials(out, input);
  out += "</td></tr></table>\n";
  Results(out, input);
  AppendSupplyScan(out, input);
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  Waveform(out, input);
  out += "</td><td class=\"col\" width=\"2%\"></td><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  WorstCase(out, input);
  out += "</td></tr></table>\n";
  Warnings(out, input);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace quandel::report
