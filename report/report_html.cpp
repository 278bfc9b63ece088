#include "report/report_html.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/texts.h"
#include "calc/number_checks.h"
#include "catalogue/core_shapes.h"
#include "report/core_pictures.h"
#include "report/html_text.h"
#include "report/waveform_plot.h"

namespace quandel::report {

namespace {

using analysis::FormatDecimal;
using analysis::InductanceCorner;
using analysis::SupplyCorner;
using analysis::SupplyEndResult;
using analysis::WorstCaseCell;

constexpr double kPi = 3.141592653589793;
// A spacer under every leg puts the gap twice into the flux path (centre leg and outer legs): each leg's gap
// is half the total.
constexpr double kSpacerLegsInPath = 2;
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
)css";

std::string Esc(std::string_view text) { return EscapeHtml(text); }

std::string Num(const std::optional<double>& value, int decimals) { return Esc(FormatDecimal(value, decimals)); }
std::string Num(double value, int decimals) { return Esc(FormatDecimal(value, decimals)); }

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

 private:
  std::string& out_;
  int rows_ = 0;
};

// A table of a quantity at both ends of the supply range.
class EndsTable {
 public:
  EndsTable(std::string& out, const std::string& lowHeadingHtml, const std::string& highHeadingHtml) : out_(out) {
    out_ += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th align=\"left\" width=\"52%\">" +
            Esc("Величина") + "</th><th class=\"v\" align=\"right\" width=\"24%\">" + lowHeadingHtml +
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
  if (topology == kStepUp) return "Повышающий (бустер)";
  if (topology == kStepDown) return "Понижающий (чоппер)";
  return "не выбран";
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
  return FormatDecimal(tolerancePercent, tolerancePercent == std::round(tolerancePercent) ? 0 : 1);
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
  std::optional<double> currentDensity;       // A/mm2, the RMS current over the copper's cross-section
};

EndFigures FiguresOf(const ReportInput& input, const SupplyEndResult& end, double irmsA) {
  EndFigures f;
  f.end = &end;
  f.nominalHot = FindCell(input.analysis.worstCase, end.end, InductanceCorner::kNominal, true);
  const DesignResults& r = input.outcome.results;
  const double d = input.inputs.wireDiameterMm;
  if (input.outcome.end == CalculationEnd::kCompleted && r.strands > 0 && d > 0) {
    // The copper's cross-section as the calculation finds its highest current density.
    const double strandArea = d * d * 0.25 * kPi;
    const double copperArea = r.strands * strandArea;
    f.currentDensity = Known(irmsA / copperArea);
  }
  return f;
}

std::string OperatingFigure(const EndFigures& f, double analysis::OperatingPoint::*member, int decimals) {
  if (!f.end->operatingPoint) return kUnknownText;
  return Num((*f.end->operatingPoint).*member, decimals);
}

std::string CellFigure(const WorstCaseCell* cell, std::optional<double> WorstCaseCell::*member, int decimals) {
  if (cell == nullptr) return kUnknownText;
  return Num(cell->*member, decimals);
}

std::string TemperatureRise(const SupplyEndResult& end) {
  if (end.thermalOutcome == analysis::ThermalOutcome::kRunaway) return Esc("тепловой разгон");
  return Num(end.temperatureRiseK, 1);
}

void Header(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\">\n";
  out += "<p class=\"kind\">" + Esc("Накопительный дроссель — карточка намотки") + "</p>\n";
  out += "<h1>" + Esc(input.designName.empty() ? std::string(kUnknownText) : input.designName) + "</h1>\n";
  out += "<p class=\"meta\">" + Esc(TopologyText(s.m_nTopology)) + " &#183; " + Esc("дата: ") +
         Esc(input.dateText) + " &#183; Quandel " + Esc(ProgramVersion()) + "</p>\n";
  if (input.windowDiffers)
    out += "<p class=\"alert\">" +
           Esc("Исходные данные в окне изменены после расчёта: отчёт показывает последний выполненный расчёт.") +
           "</p>\n";
  if (input.outcome.end != CalculationEnd::kCompleted)
    out += "<p class=\"alert\">" +
           Esc("Расчёт остановлен (см. предупреждения): результаты неполны, анализ не выполнен.") + "</p>\n";
  out += "</td><td align=\"right\" valign=\"top\" width=\"" + Num(kPictureWidthPx + 8, 0) + "\">";
  const CoreShapeRow* shape = CoreShape(s.m_nShape);
  const std::string_view picture = shape != nullptr ? CorePictureSvg(shape->picture) : std::string_view();
  if (!picture.empty()) out += ResizedSvg(picture, kPictureWidthPx, kPictureHeightPx);
  out += "</td></tr></table>\n";
}

void OperatingConditions(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const bool byRds = s.m_nSwitchModel == kByChannelResistance;
  out += "<h2>" + Esc("Условия работы") + "</h2>\n";
  ValueTable t(out);
  t.Row("Преобразователь", Esc(TopologyText(s.m_nTopology)));
  t.Row("Напряжение питания (мин., макс.), В", FieldHtml(s.m_strVinMin) + " &#8230; " + FieldHtml(s.m_strVinMax));
  t.Row("Номинальное выходное напряжение, В", FieldHtml(s.m_strVout));
  t.Row("Номинальный выходной ток, А", FieldHtml(s.m_strIout));
  t.Row("Размах пульсации тока в дросселе, %", FieldHtml(s.m_strRipple));
  t.Row("Частота преобразования, кГц", FieldHtml(s.m_strFreq));
  t.Row("Сопротивление канала Rds(on), Ом", FieldHtml(s.m_strRds) + (byRds ? Esc(" (задано)") : std::string()));
  t.Row("Напряжение насыщения Uнас., В", FieldHtml(s.m_strUsat) + Esc(byRds ? " (расчёт)" : " (задано)"));
  t.Row("Падение на диоде, В", FieldHtml(s.m_strVdiode));
  t.Row("Плотность тока, А/мм2", FieldHtml(s.m_strJ));
  t.Row("Температура окружающей среды, °C", Num(input.analysis.options.ambientC, 0));
  t.Row("Допустимая температура, °C", Num(input.analysis.options.maxTemperatureC, 0));
}

void Winding(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const analysis::WindingResult& w = input.analysis.winding;
  out += "<h2>" + Esc("Обмотка") + "</h2>\n";
  ValueTable t(out);
  t.Row("Число витков дросселя", FieldHtml(s.m_strTurns));
  std::string wire = FieldHtml(s.m_strWireD);
  if (!s.m_strSkin.empty()) wire += " (" + FieldHtml(s.m_strSkin) + ")";
  t.Row("Диаметр провода, мм", wire);
  std::string grade = Esc("IEC 60317, класс " + std::to_string(input.analysis.options.wireGrade == 2 ? 2 : 1));
  if (w.standardWireDiameterMm && input.inputs.wireDiameterMm != *w.standardWireDiameterMm)
    grade += Esc(", ближайший размер " + FormatDecimal(w.standardWireDiameterMm, 3) + " мм");
  t.Row("Провод эмалированный", grade);
  t.Row("Диаметр провода с изоляцией, мм",
        Num(w.wireOuterDiameterMm, 3) + (w.wireBeyondTable ? Esc(" (толще таблицы)") : std::string()));
  t.Row("Число жил в обмотке", FieldHtml(s.m_strStrands));
  std::string layers = Num(w.layers, 0);
  if (w.conductorsPerLayer) layers += Esc(" (по " + FormatDecimal(w.conductorsPerLayer, 0) + " в слое)");
  t.Row("Число слоёв", layers);
  t.Row("Толщина обмотки / ширина окна, мм",
        Num(w.buildMm, 3) + " / " + Num(w.windowWidthMm, 3) +
            (w.buildExceedsWindow ? Esc(" — не помещается") : std::string()));
  std::string mlt = Num(w.meanTurnLengthMm, 1);
  if (w.meanTurnLengthMm && w.turnLengthBasis && *w.turnLengthBasis != analysis::TurnLengthBasis::kLegDimensions)
    mlt += Esc(" (оценка по Ae и An)");
  t.Row("Средняя длина витка, мм", mlt);
  t.Row("Сопротивление обмотки при 20 °C, мОм", Num(w.resistance20Mohm, 3));
  t.Row("Индуктивность дросселя", FieldWith(s.m_strL, s.m_strLUnit));
  t.Row("Индуктивность дросселя, не менее", FieldWith(s.m_strLmin, s.m_strLminUnit));
  t.Row("Плотность тока, максимальная, А/мм2", FieldHtml(s.m_strJmax));
}

void Core(std::string& out, const ReportInput& input) {
  const DesignSheet& s = input.sheet;
  const analysis::AnalysisResult& a = input.analysis;
  out += "<h2>" + Esc("Магнитопровод") + "</h2>\n";
  std::vector<std::string> notes;  // under the table: the gap's remarks
  {
    ValueTable t(out);
    const CoreShapeRow* shape = CoreShape(s.m_nShape);
    t.Row("Форма", shape != nullptr ? Esc(shape->caption) : std::string(kUnknownText));
    t.Row("Сердечник", FieldHtml(s.m_strCoreName));
    t.Row("Материал", FieldHtml(s.m_strMaterial));
    const std::pair<const char*, const std::string*> dims[] = {
        {"A", &s.m_strDimA}, {"B", &s.m_strDimB}, {"C", &s.m_strDimC},    {"D", &s.m_strDimD},
        {"H", &s.m_strDimH}, {"h", &s.m_strDimLowH}, {"I", &s.m_strDimI}};
    std::string dimensions;
    for (const auto& [letter, text] : dims) {
      if (text->empty()) continue;
      if (!dimensions.empty()) dimensions += " &#183; ";
      dimensions += std::string(letter) + "&#160;" + FieldHtml(*text);
    }
    if (!dimensions.empty()) t.Row("Размеры магнитопровода, мм", dimensions);
    t.Row("Площадь сечения Ae, мм2", FieldHtml(s.m_strAe));
    t.Row("Площадь окна An, мм2", FieldHtml(s.m_strAn));
    t.Row("Длина средней линии le, мм", FieldHtml(s.m_strLe));
    t.Row("Объём Ve, см3", FieldHtml(s.m_strVe));
    t.Row("Проницаемость без зазора", FieldHtml(s.m_strMu));
    t.Row("Немагнитный зазор суммарный, мм", FieldHtml(s.m_strGap));
    const double gap = input.inputs.gapMm;
    t.Row("Прокладка (зазор в каждом керне), мм",
          gap > 0 ? Num(gap / kSpacerLegsInPath, 3) : std::string(kUnknownText));
    if (a.gapMaking) {
      const analysis::GapMakingResult& g = *a.gapMaking;
      if (g.grindDepthPerHalfMm)
        t.Row(g.groundHalves == 2 ? "Шлифовка керна каждой половины, мм" : "Шлифовка керна одной половины, мм",
              Num(g.grindDepthPerHalfMm, 3));
      notes.push_back(std::string("Зазор: ") + analysis::GapMakingName(g.making) + ".");
      if (g.gapBeyondFringingRule)
        notes.push_back("Зазор больше √Ae/10 = " + FormatDecimal(g.fringingRuleLimitMm, 3) +
                        " мм (McLyman): поправка на выпучивание неточна, проверьте AL измерением.");
      if (g.modelAssumesCentreLeg)
        notes.push_back("Модель зазора — в центральном керне: AL с прокладкой проверьте измерением.");
    }
    t.Row("Требуемый немагнитный зазор, мм", FieldHtml(s.m_strGapRequired));
    std::string al = FieldHtml(s.m_strAL);
    if (!s.m_strAL.empty()) al += Esc(" ± " + ToleranceText(a.options.alTolerancePercent) + " %");
    t.Row("AL сердечника, нГн/виток^2", al);
    const WorstCaseCell* low = FindCell(a.worstCase, SupplyCorner::kVinMin, InductanceCorner::kLow, false);
    const WorstCaseCell* high = FindCell(a.worstCase, SupplyCorner::kVinMin, InductanceCorner::kHigh, false);
    t.Row("AL с допуском, нГн/виток^2", low != nullptr && high != nullptr && low->alNH && high->alNH
                                            ? Num(low->alNH, 1) + " &#8230; " + Num(high->alNH, 1)
                                            : std::string(kUnknownText));
    t.Row("Проницаемость с зазором", FieldHtml(s.m_strMuEff));
    t.Row("Амплитуда индукции, Тл", FieldWith(s.m_strBpk, s.m_strBLimit));
    t.Row("Потери в магнитопроводе, Вт", FieldHtml(s.m_strCoreLoss));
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
  const EndFigures lo = FiguresOf(input, a.atVinMin, r.operatingPoint.rmsLoA);
  const EndFigures hi = FiguresOf(input, a.atVinMax, r.operatingPoint.rmsHiA);
  out += "<h2>" + Esc("Режим на краях диапазона питания") + "</h2>\n";
  EndsTable t(out, Esc(analysis::SupplyCornerName(SupplyCorner::kVinMin, a.atVinMin.vinV)),
              Esc(analysis::SupplyCornerName(SupplyCorner::kVinMax, a.atVinMax.vinV)));
  t.Row("Коэф. заполнения импульса", FieldHtml(s.m_strDutyLo), FieldHtml(s.m_strDutyHi));
  t.Row("Ток потребления, А", FieldHtml(s.m_strIinLo), FieldHtml(s.m_strIinHi));
  t.Row("Амплитуда тока дросселя (транзистора), А", FieldHtml(s.m_strIpkLo), FieldHtml(s.m_strIpkHi));
  t.Row("Размах пульсации тока, %", FieldHtml(s.m_strRippleLo), FieldHtml(s.m_strRippleHi));
  t.Row("Размах пульсации тока, А", OperatingFigure(lo, &analysis::OperatingPoint::swingA, 3),
        OperatingFigure(hi, &analysis::OperatingPoint::swingA, 3));
  t.Row("Действующий ток дросселя, А", OperatingFigure(lo, &analysis::OperatingPoint::rmsA, 3),
        OperatingFigure(hi, &analysis::OperatingPoint::rmsA, 3));
  auto mode = [](const EndFigures& f) {
    return f.end->operatingPoint ? Esc(analysis::ConductionModeName(f.end->operatingPoint->mode))
                                 : std::string(kUnknownText);
  };
  t.Row("Режим тока дросселя", mode(lo), mode(hi));
  t.Row("Индукция Bпик, Тл", CellFigure(lo.nominalHot, &WorstCaseCell::peakFluxT, 3),
        CellFigure(hi.nominalHot, &WorstCaseCell::peakFluxT, 3));
  const std::optional<double> limit =
      input.outcome.end == CalculationEnd::kCompleted ? Known(r.fluxLimitT) : std::nullopt;
  t.Row("Bпик к пределу по потерям " + FormatDecimal(limit, 3) + " Тл",
        Percent(lo.nominalHot ? lo.nominalHot->fluxToLimitRatio : std::nullopt),
        Percent(hi.nominalHot ? hi.nominalHot->fluxToLimitRatio : std::nullopt));
  const WorstCaseCell* hot = lo.nominalHot != nullptr ? lo.nominalHot : hi.nominalHot;
  std::string bsat = "Bпик к Bsat";
  if (hot != nullptr && hot->saturationFluxT)
    bsat += " " + FormatDecimal(hot->saturationFluxT, 3) + " Тл при " + FormatDecimal(hot->temperatureC, 0) + " °C" +
            (hot->saturationExtrapolated ? " (экстраполяция)" : "");
  auto toSaturation = [](const EndFigures& f) {
    return f.nominalHot ? Percent(Ratio(f.nominalHot->peakFluxT, f.nominalHot->saturationFluxT))
                        : std::string(kUnknownText);
  };
  t.Row(bsat, toSaturation(lo), toSaturation(hi));
  t.Row("Потери в сердечнике, Вт", Num(a.atVinMin.coreLossW, 3), Num(a.atVinMax.coreLossW, 3));
  t.Row(std::string("Потери в меди, Вт (перем. ток — ") + a.acResistanceModel + ")", Num(a.atVinMin.copperLossW, 3),
        Num(a.atVinMax.copperLossW, 3));
  t.Row("в т. ч. на переменном токе, Вт", Num(a.atVinMin.copperAcLossW, 3), Num(a.atVinMax.copperAcLossW, 3));
  t.Row("Потери всего, Вт", Num(a.atVinMin.totalLossW, 3), Num(a.atVinMax.totalLossW, 3));
  t.Row(std::string("Перегрев (") + a.thermalModel + "), К", TemperatureRise(a.atVinMin), TemperatureRise(a.atVinMax));
  t.Row("Температура обмотки, °C", Num(a.atVinMin.temperatureC, 1), Num(a.atVinMax.temperatureC, 1));
  t.Row("Плотность тока J, А/мм2", Num(lo.currentDensity, 3), Num(hi.currentDensity, 3));
  t.Row("Коэффициент заполнения окна", FieldHtml(s.m_strFill));
  t.Row("Действующий ток (RMS) в выходной емкости (макс.), А", FieldHtml(s.m_strIcapRms));
}

void WorstCase(std::string& out, const ReportInput& input) {
  const analysis::AnalysisResult& a = input.analysis;
  const analysis::WorstCase& wc = a.worstCase;
  const double tolerance = a.options.alTolerancePercent;
  out += "<h2>" + Esc("Наихудший случай") + "</h2>\n";
  out += "<p>" + Esc(a.verdict.text.empty() ? std::string(kUnknownText) : a.verdict.text) + "</p>\n";
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th align=\"left\">AL</th><th class=\"v\" align=\"right\">" +
         Esc(analysis::SupplyCornerName(SupplyCorner::kVinMin, a.atVinMin.vinV)) + "</th><th class=\"v\" align=\"right\">" +
         Esc(analysis::SupplyCornerName(SupplyCorner::kVinMax, a.atVinMax.vinV)) + "</th></tr>\n";
  const WorstCaseCell* binding =
      wc.bindingCell && *wc.bindingCell < wc.cells.size() ? &wc.cells[*wc.bindingCell] : nullptr;
  int row = 0;
  for (InductanceCorner corner : {InductanceCorner::kLow, InductanceCorner::kNominal, InductanceCorner::kHigh}) {
    out += (row++ % 2 == 1) ? "<tr class=\"z\">" : "<tr>";
    out += "<td>" + Esc(analysis::InductanceCornerName(corner, tolerance)) + "</td>";
    for (SupplyCorner supply : {SupplyCorner::kVinMin, SupplyCorner::kVinMax}) {
      const WorstCaseCell* cell = FindCell(wc, supply, corner, true);
      std::string text = cell != nullptr ? Num(cell->peakFluxT, 3) + "&#160;" + Esc("Тл") + ", " +
                                               Num(cell->point ? Known(cell->point->peakA) : std::nullopt, 3) +
                                               "&#160;" + Esc("А")
                                         : std::string(kUnknownText);
      if (cell != nullptr && binding == cell) text = "<span class=\"binding\">" + text + "</span>";
      out += "<td class=\"v\" align=\"right\">" + text + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  if (binding != nullptr) {
    std::string line = "Определяющий случай: " + analysis::CornerName(*binding, tolerance) + " — Bпик " +
                       FormatDecimal(binding->peakFluxT, 3) + " Тл";
    if (wc.bindingCheck == analysis::FluxCheck::kSaturation && binding->saturationFluxT)
      line += ", " + FormatDecimal(Known(*binding->saturationFluxT / analysis::kSaturationMargin), 3) +
              " Тл допустимо по насыщению (Bsat/1.2)";
    else if (wc.bindingCheck == analysis::FluxCheck::kLossLimit && binding->fluxToLimitRatio)
      line += ", " + FormatDecimal(Known(*binding->fluxToLimitRatio * 100), 0) + " % предела по потерям";
    out += "<p><span class=\"binding\">" + Esc(line) + "</span></p>\n";
  } else {
    out += "<p>" + Esc("Определяющий случай: ") + kUnknownText + "</p>\n";
  }
  const analysis::SaturationResult& sat = a.saturation;
  std::string saturation = "Насыщение при " + FormatDecimal(sat.hotTemperatureC, 0) + " °C: Bsat " +
                           FormatDecimal(sat.saturationHotT, 3) + " Тл, допустимо " +
                           FormatDecimal(sat.allowedFluxHotT, 3) + " Тл, Bпик " + FormatDecimal(sat.peakFluxHotT, 3) +
                           " Тл; ток насыщения " + FormatDecimal(sat.saturationCurrentHotA, 2) + " А.";
  out += "<p>" + Esc(saturation) + "</p>\n";
  const analysis::CurrentLimitResult& limit = a.currentLimit;
  if (limit.limitA) {
    std::string line = "Ограничение тока контроллера " + FormatDecimal(limit.limitA, 2) + " А: Isat(гор.)/Iпред = " +
                       FormatDecimal(limit.margin, 2);
    if (limit.saturatesAtLimit)
      line += " — дроссель насыщается при пусковом и аварийном токе";
    else if (limit.belowMargin)
      line += " — меньше 1.2";
    if (limit.limitBelowOperatingPeak) line += "; предел ниже рабочего пикового тока";
    out += "<p" + std::string(limit.belowMargin || limit.limitBelowOperatingPeak ? " class=\"warn\"" : "") + ">" +
           Esc(line + ".") + "</p>\n";
  }
}

void Waveform(std::string& out, const ReportInput& input) {
  out += "<h2>" + Esc("Ток дросселя за период (AL ном.)") + "</h2>\n";
  const std::string svg = WaveformPlotSvg(input.analysis);
  out += "<p>" + (svg.empty() ? std::string(kUnknownText) : svg) + "</p>\n";
}

void Warnings(std::string& out, const ReportInput& input) {
  out += "<h2>" + Esc("Предупреждения расчёта") + "</h2>\n";
  if (input.warnings.empty()) out += "<p>" + Esc("Расчёт не выдал предупреждений.") + "</p>\n";
  for (const std::string& warning : input.warnings) out += "<p class=\"warn\">" + EscapeHtmlLines(warning) + "</p>\n";
  if (!input.analysis.notes.empty()) {
    out += "<p class=\"small\"><b>" + Esc("Допущения анализа.") + "</b>";
    for (const std::string& note : input.analysis.notes) out += " " + Esc(note);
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
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  OperatingConditions(out, input);
  Winding(out, input);
  out += "</td><td class=\"col\" width=\"2%\"></td><td class=\"col\" width=\"49%\" valign=\"top\">\n";
  Core(out, input);
  out += "</td></tr></table>\n";
  Results(out, input);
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
