// quandel-calc: the design calculation of the Quandel window, headless, for scripts and sweeps.
#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/advise_command.h"
#include "cli/batch.h"
#include "catalogue/core_shapes.h"
#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "cli/calc_session.h"
#include "cli/report_command.h"
#include "cli/session_analysis.h"
#include "cli/shapes_command.h"
#include "cli/spice_command.h"
#include "res/resource_ids.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "ui/analysis_settings.h"

namespace {

using quandel::CalcSession;
using Json = nlohmann::ordered_json;

constexpr int kExitCompleted = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

const char kHelpFooter[] = R"(Fields (see --fields) take texts as typed into the window, e.g. a decimal comma:
  quandel-calc --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800 --set material=PC40
Start-up in a folder that holds BaseCores.txt (and Quandel.ini, if any), then pick a core:
  quandel-calc --workdir ~/.local/share/quandel --core "ETD 39" --set gap=1,2 --json
A sweep of the gap, one design per line:
  for g in 0.4 0.6 0.8 1.0; do echo "{\"gap\":\"$g\",\"ae\":\"80\",\"an\":\"50\",\"le\":\"50\",\"ve\":\"4\",\"mu\":\"1800\",\"material\":\"PC40\"}"; done | quandel-calc --batch
Maintain a catalogue:
  quandel-calc --workdir DIR --add-core "42/21/15" --mode dims --set shape=0 --set material=N87 \
     --set dim_a=42 --set dim_b=30 --set dim_c=15 --set dim_d=12 --set dim_h=21 --set dim_low_h=15 --set mu=1800
  quandel-calc --workdir DIR --set shape=0 --remove-core "E 42/21/15"
From a test winding to the turns (10 test turns measured 25 uH), and a SPICE model of the choke:
  quandel-calc --workdir ~/.local/share/quandel --measured-l 25 --measured-turns 10 --current-limit 30
  quandel-calc --workdir ~/.local/share/quandel --spice choke.cir
The design report of the calculation, as PDF or (name ending in .html) as HTML:
  quandel-calc --workdir ~/.local/share/quandel --report card.pdf
Exit status: 0 the calculation completed (warnings allowed), 1 it was stopped by a message, or an
addition or removal changed nothing, or --load could not read its file, or --save could not write, or the
SPICE model or the report could not be written; 2 usage error (also a --workdir that is not a folder).)";

void PrintMessages(const CalcSession& session, size_t from = 0, size_t to = SIZE_MAX) {
  const auto& messages = session.Messages();
  for (size_t i = from; i < messages.size() && i < to; ++i)
    std::cerr << quandel::Cp1251ToUtf8(messages[i].caption) << ": " << quandel::Cp1251ToUtf8(messages[i].text)
              << "\n";
}

// The messages of the design asked for: those the start-up calculation of the remembered core raised are
// left out unless `verbose` (the start-up's messages about its files are kept).
void PrintDesignMessages(const CalcSession& session, bool verbose) {
  if (verbose) return PrintMessages(session);
  PrintMessages(session, 0, session.StartupCalculationMessagesBegin());
  PrintMessages(session, session.StartupMessages());
}

Json MessageArray(const CalcSession& session, size_t from, size_t to) {
  Json messages = Json::array();
  const auto& all = session.Messages();
  for (size_t i = from; i < to && i < all.size(); ++i)
    messages.push_back({{"caption", quandel::Cp1251ToUtf8(all[i].caption)}, {"text", quandel::Cp1251ToUtf8(all[i].text)}});
  return messages;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Fills `result` with the run's outcome. A result object that already has its shape (from the previous
// design of a batch) is updated in place, which saves building every key again.
void FillResultObject(CalcSession& session, Json& result) {
  const quandel::DesignSheet& sheet = session.dialog();
  const auto& textFields = quandel::TextFields();
  const auto& intFields = quandel::IntFields();
  if (!result.is_object() || !result.contains("fields")) {
    result = Json::object();
    Json fields = Json::object();
    // Appended straight to the ordered object: a keyed insert would search the keys every time.
    auto& ordered = static_cast<std::vector<std::pair<const std::string, Json>>&>(fields.get_ref<Json::object_t&>());
    ordered.reserve(textFields.size() + intFields.size());
    for (const quandel::TextFieldInfo& field : textFields) ordered.emplace_back(field.name, "");
    for (const quandel::IntFieldInfo& field : intFields) ordered.emplace_back(field.name, 0);
    result["fields"] = std::move(fields);
    result["messages"] = Json::array();
    result["refreshed"] = false;
    result["tooltip"] = "";
  }
  auto& ordered =
      static_cast<std::vector<std::pair<const std::string, Json>>&>(result["fields"].get_ref<Json::object_t&>());
  size_t i = 0;
  for (const quandel::TextFieldInfo& field : textFields)
    ordered[i++].second.get_ref<std::string&>() = quandel::Cp1251ToUtf8(sheet.*field.member);
  for (const quandel::IntFieldInfo& field : intFields) ordered[i++].second = sheet.*field.member;
  Json& messages = result["messages"];
  messages.clear();
  for (const auto& message : session.Messages())
    messages.push_back({{"caption", quandel::Cp1251ToUtf8(message.caption)},
                        {"text", quandel::Cp1251ToUtf8(message.text)}});
  result["refreshed"] = session.Refreshed();
  result["tooltip"] = session.Tooltip();
}

// One design's result: the start-up's messages (settings, catalogue, the remembered core's calculation)
// are kept apart from the design's own, under "startup_messages".
Json ResultObject(CalcSession& session) {
  Json result;
  FillResultObject(session, result);
  Json ordered = Json::object();
  for (auto& [key, value] : result.items()) {
    if (key == "messages") {
      ordered["messages"] = MessageArray(session, session.StartupMessages(), session.Messages().size());
      ordered["startup_messages"] = MessageArray(session, 0, session.StartupMessages());
    } else {
      ordered[key] = std::move(value);
    }
  }
  return ordered;
}

void PrintReport(CalcSession& session) {
  auto f = [&session](const char* name) { return session.FieldText(name); };
  auto topologyText = [&]() -> std::string {
    const std::string t = f("topology");
    return t == "0" ? "Повышающий (бустер)" : t == "1" ? "Понижающий (чоппер)" : "не выбран";
  };
  const quandel::CoreShapeRow* shapeRow = quandel::CoreShape(session.dialog().m_nShape);
  const std::string shapeText = shapeRow != nullptr ? shapeRow->caption : "не выбрана";
  const bool byRds = f("switch_model") == "1";
  std::cout << "Исходные данные\n"
            << "  Преобразователь: " << topologyText() << "\n"
            << "  Напряжение питания (мин., макс.), В: " << f("vin_min") << " " << f("vin_max") << "\n"
            << "  Номинальное выходное напряжение, В: " << f("vout") << "\n"
            << "  Номинальный выходной ток, А: " << f("iout") << "\n"
            << "  Размах пульсации тока в дросселе, %: " << f("ripple") << "\n"
            << "  Частота преобразования, кГц: " << f("freq") << "\n"
            << "  Сопротивление канала Rds(on), Ом: " << f("rds") << (byRds ? " (задано)" : "") << "\n"
            << "  Напряжение насыщения Uнас., В: " << f("usat") << (byRds ? " (расчет)" : " (задано)") << "\n"
            << "  Падение на диоде, В: " << f("vdiode") << "\n"
            << "  Плотность тока, А/мм2: " << f("j") << "\n"
            << "  Диаметр провода, мм: " << f("wire_d") << "\n"
            << "Сердечник\n"
            << "  Величина немагнитного зазора, мм: " << f("gap") << "\n"
            << "  Требуемый немагнитный зазор, мм: " << f("gap_required") << "\n"
            << "  Индуктивность сердечника, нГн/виток^2: " << f("al") << "\n"
            << "  Эффективная магнитная проницаемость: " << f("mu_eff") << "\n"
            << "  Амплитуда индукции, Т: " << f("bpk") << " " << f("b_limit") << "\n"
            << "  Мощность потерь в магнитопроводе, Вт: " << f("core_loss") << "\n"
            << "  Коэффициент заполнения окна: " << f("fill") << "\n"
            << "Дроссель\n"
            << "  Индуктивность дросселя, не менее: " << f("lmin") << " " << f("lmin_unit") << "\n"
            << "  Индуктивность дросселя: " << f("l") << " " << f("l_unit") << "\n"
            << "  Число витков дросселя: " << f("turns") << "\n"
            << "  Число жил в обмотке: " << f("strands") << "\n"
            << "  Плотность тока, максимальная, А/мм2: " << f("jmax") << "\n"
            << "                                       мин.      макс.\n"
            << "  Ток потребления, A:                 " << f("iin_lo") << "  " << f("iin_hi") << "\n"
            << "  Амплитуда тока дросселя, A:         " << f("ipk_lo") << "  " << f("ipk_hi") << "\n"
            << "  Размах пульсации тока, %:           " << f("ripple_lo") << "  " << f("ripple_hi") << "\n"
            << "  Коэф. заполнения импульса:          " << f("duty_lo") << "  " << f("duty_hi") << "\n"
            << "  Действующий ток в выходной емкости (макс.), А: " << f("icap_rms") << "\n"
            << "Магнитопровод\n"
            << "  Форма: " << shapeText << "\n"
            << "  Сердечник: " << f("core_name") << "\n"
            << "  Материал: " << f("material") << "\n"
            << "  Ae, мм2: " << f("ae") << "   An, мм2: " << f("an") << "   le, мм: " << f("le")
            << "   Ve, см3: " << f("ve") << "   проницаемость: " << f("mu") << "\n";
}

// From numbers to a wound part: how the gap is made, the winding on the bobbin, the current limit and the
// calibration from a measurement.
void PrintPractice(const quandel::analysis::AnalysisResult& a) {
  using quandel::analysis::FormatDecimal;
  if (a.gapMaking) {
    const quandel::analysis::GapMakingResult& g = *a.gapMaking;
    std::cout << "Зазор (" << quandel::texts::GapMakingName(g.making) << "), мм: " << FormatDecimal(g.totalGapMm, 3) << "\n";
    if (g.grindDepthPerHalfMm)
      std::cout << "  Сошлифовать центральный керн " << (g.groundHalves == 2 ? "каждой половины" : "одной половины")
                << " на, мм: " << FormatDecimal(g.grindDepthPerHalfMm, 3) << "\n";
    if (g.spacerThicknessMm)
      std::cout << "  Толщина прокладки (зазор проходится дважды), мм: " << FormatDecimal(g.spacerThicknessMm, 3)
                << "\n";
    std::cout << "  AL набора с зазором, нГн: " << FormatDecimal(g.targetAlNH, 1) << " (" << FormatDecimal(g.targetAlLowNH, 1)
              << " ... " << FormatDecimal(g.targetAlHighNH, 1) << ")\n"
              << "  Поправка на выпучивание F: " << FormatDecimal(g.fringingFactor, 3) << "; √Ae/10, мм: "
              << FormatDecimal(g.fringingRuleLimitMm, 3) << (g.gapBeyondFringingRule ? " — зазор больше" : "") << "\n";
  }
  const quandel::analysis::WindingResult& w = a.winding;
  std::cout << "Обмотка на каркасе (окно "
            << (!w.windowFromBobbin ? std::string("по An каталога")
                                    : w.bobbinName.empty() ? std::string("каркаса") : "каркаса " + w.bobbinName)
            << ")\n"
            << "  Жил: " << FormatDecimal(w.strands, 0) << " x " << FormatDecimal(w.standardWireDiameterMm, 2)
            << " мм (в эмали " << FormatDecimal(w.wireOuterDiameterMm, 3) << " мм)\n"
            << "  В слое жил: " << FormatDecimal(w.conductorsPerLayer, 0) << " (витков " << FormatDecimal(w.turnsPerLayer, 2)
            << "), слоёв: " << FormatDecimal(w.layers, 0) << "\n"
            << "  Высота намотки, мм: " << FormatDecimal(w.buildMm, 2) << " из " << FormatDecimal(w.windowWidthMm, 2)
            << (w.layers ? (w.buildExceedsWindow ? " — не помещается" : " — помещается") : "") << "\n";
  const quandel::analysis::CurrentLimitResult& c = a.currentLimit;
  std::cout << "Предел тока контроллера\n"
            << "  Ток насыщения (гор.), А: " << FormatDecimal(c.saturationCurrentHotA, 2) << "\n";
  if (c.limitA) {
    std::cout << "  Предел тока, А: " << FormatDecimal(c.limitA, 2) << "   запас Isat/Iпред: " << FormatDecimal(c.margin, 2)
              << (c.saturatesAtLimit ? " — насыщается" : c.belowMargin ? " — меньше 1.2" : "") << "\n"
              << "  Индукция при пределе, Т: " << FormatDecimal(c.fluxAtLimitT, 3) << "\n";
  } else {
    std::cout << "  Предел тока не задан (--current-limit A).\n";
  }
  if (!a.calibration) return;
  const quandel::analysis::CalibrationResult& k = *a.calibration;
  std::cout << "Калибровка по измерению\n";
  if (k.testTurns)
    std::cout << "  Пробная обмотка: " << FormatDecimal(k.testTurns, 0) << " витков, " << FormatDecimal(k.measuredInductanceUH, 3)
              << " мкГн\n";
  std::cout << "  AL измеренный, нГн: " << FormatDecimal(k.measuredAlNH, 1) << " (расчётный " << FormatDecimal(k.designAlNH, 1)
            << ", отличие " << FormatDecimal(k.alDeviationPercent, 1) << " %)\n"
            << "  Действующий зазор, мм: " << FormatDecimal(k.effectiveGapMm, 3) << " (задан " << FormatDecimal(k.designGapMm, 3)
            << ")\n";
  if (k.winding)
    std::cout << "  Витков до Lmin " << FormatDecimal(k.minimumInductanceUH, 3) << " мкГн: " << FormatDecimal(k.winding->turns, 0)
              << "   L, мкГн: " << FormatDecimal(k.winding->inductanceUH, 3) << "   Bпик, Т: "
              << FormatDecimal(k.winding->peakFluxT, 3) << "\n";
  for (const quandel::analysis::CalibrationCorner& corner : k.corners)
    std::cout << "    " << quandel::texts::InductanceCornerName(corner.corner, k.tolerancePercent.value_or(0)) << " ("
              << FormatDecimal(corner.alNH, 1) << " нГн): витков " << FormatDecimal(corner.turns, 0) << ", L "
              << FormatDecimal(corner.inductanceUH, 3) << " мкГн\n";
  if (k.toleranceWinding)
    std::cout << "  На весь допуск AL витков: " << FormatDecimal(k.toleranceWinding->turns, 0) << ", L "
              << FormatDecimal(k.toleranceLowInductanceUH, 3) << " ... " << FormatDecimal(k.toleranceWinding->inductanceUH, 3)
              << " мкГн, Bпик до " << FormatDecimal(k.toleranceWinding->peakFluxT, 3) << " Т\n";
}

// A figure at both supply ends, with its decimals: "0.212  0.305".
std::string Ends(const quandel::analysis::AnalysisResult& a, quandel::analysis::EndFigureId id) {
  return quandel::analysis::EndFigureText(a.atVinMin, id) + "  " + quandel::analysis::EndFigureText(a.atVinMax, id);
}

// The analysis in a few lines: the verdict, losses and temperature at both supply ends (with the thermal
// model's name), saturation, and the binding corner of the worst case.
void PrintAnalysis(const quandel::analysis::AnalysisResult& a) {
  using quandel::analysis::EndFigureId;
  using quandel::analysis::FormatDecimal;
  std::cout << "Анализ\n"
            << "  Итог: " << quandel::texts::VerdictText(a.verdict) << "\n"
            << "                                       мин.      макс.\n"
            << "  Потери в сердечнике, Вт:            " << Ends(a, EndFigureId::kCoreLoss) << "\n"
            << "  Потери в меди (пост.), Вт:          " << Ends(a, EndFigureId::kCopperDcLoss) << "\n"
            << "  Потери в меди (перем., " << a.acResistanceModel << "), Вт: " << Ends(a, EndFigureId::kCopperAcLoss)
            << "\n"
            << "  Потери, всего, Вт:                  " << Ends(a, EndFigureId::kTotalLoss) << "\n"
            << "  Перегрев (" << a.thermalModel << "), К: " << Ends(a, EndFigureId::kTemperatureRise) << "\n"
            << "  Сопротивление обмотки при 20 °C, мОм: " << FormatDecimal(a.winding.resistance20Mohm, 3) << "\n"
            << "  Индукция насыщения (гор.), Т: " << FormatDecimal(a.saturation.saturationHotT, 3)
            << "   пиковая индукция (гор.), Т: " << FormatDecimal(a.saturation.peakFluxHotT, 3) << "\n"
            << "  Ток насыщения (гор.), А: " << FormatDecimal(a.saturation.saturationCurrentHotA, 2) << "\n";
  if (a.saturation.note) std::cout << "  " << quandel::texts::NoteText(*a.saturation.note) << "\n";
  PrintPractice(a);
  if (!a.notes.empty()) std::cout << "Примечания\n";
  for (const quandel::analysis::Note& note : a.notes) std::cout << "  " << quandel::texts::NoteText(note) << "\n";
}

bool ApplySets(CalcSession& session, const std::vector<std::string>& sets) {
  for (const std::string& assignment : sets) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "quandel-calc: --set expects NAME=TEXT, got '" << assignment << "'\n";
      return false;
    }
    std::string error;
    if (!session.SetField(assignment.substr(0, eq), assignment.substr(eq + 1), error)) {
      std::cerr << "quandel-calc: " << error << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  CLI::App app{"quandel-calc: sizes the storage choke of a boost or buck converter on a gapped ferrite core,\n"
               "exactly as the Quandel window does, without a window."};
  app.footer(kHelpFooter);
  std::vector<std::string> sets;
  bool json = false, listFields = false, list = false, verbose = false;
  std::string batchFile, workdir, core, addCore, mode, removeCore, loadFile, saveFile;
  bool batch = false;
  bool withAnalysis = false;
  quandel::analysis::AnalysisOptions analysisOptions;
  app.add_option("--set", sets, "NAME=TEXT: put TEXT into a field as if typed (repeatable)");
  app.add_flag("--json", json, "print one JSON object instead of the report");
  app.add_flag("--verbose", verbose,
               "also print the messages of the start-up calculation of the remembered core (JSON keeps them "
               "apart as \"startup_messages\" anyway)");
  auto* batchOpt = app.add_option("--batch", batchFile,
                                  "run JSON Lines (FILE or standard input): one design per line, one JSON object out")
                       ->expected(0, 1);
  app.add_flag("--fields", listFields, "list the field names and exit");
  app.add_option("--workdir", workdir, "start up as the window does in DIR (settings, catalogue, remembered core)");
  app.add_option("--core", core, "select the first core of the list beginning with NAME (letter case ignored)");
  app.add_flag("--list", list, "print the core list of the current shape, one name a line");
  app.add_option("--add-core", addCore, "add a core named NAME to the catalogue (needs --workdir and --mode)");
  app.add_option("--mode", mode, "how --add-core takes the core: dims (seven dimensions) or data (five data)")
      ->check(CLI::IsMember({"dims", "data"}));
  app.add_option("--remove-core", removeCore, "remove the first listed core beginning with NAME (needs --workdir)");
  app.add_option("--load", loadFile, "apply a saved calculation or settings file, as \"Загрузить\" does");
  app.add_option("--save", saveFile, "save the design record after the calculation, as \"Сохранить\" does");
  app.add_flag("--analysis", withAnalysis,
               "add the analysis: copper loss, temperature rise, saturation, worst case, waveform");
  app.add_option("--ambient", analysisOptions.ambientC, "ambient temperature for --analysis, degC (default: the work folder's QuandelAnalysis.ini, else 40)");
  app.add_option("--al-tolerance", analysisOptions.alTolerancePercent,
                 "AL tolerance for the worst case of --analysis, +-% (default 10)");
  app.add_option("--wire-grade", analysisOptions.wireGrade, "enamel grade of the wire, 1 or 2 (default 1)")
      ->check(CLI::IsMember({1, 2}));
  app.add_option("--max-temperature", analysisOptions.maxTemperatureC,
                 "highest temperature the verdict of --analysis allows, degC (default 100)");
  // From numbers to a wound part; each of these adds the analysis.
  std::string gapMaking;
  double currentLimit = 0, measuredL = 0, measuredTurns = 0, measuredAl = 0;
  auto* gapMakingOpt =
      app.add_option("--gap-making", gapMaking,
                     "how the gap is made: centre (ground in one half's centre leg), split (both halves), spacer")
          ->check(CLI::IsMember({"centre", "split", "spacer"}));
  auto* currentLimitOpt =
      app.add_option("--current-limit", currentLimit, "the controller's peak current limit, A (checks saturation there)");
  auto* measuredLOpt = app.add_option("--measured-l", measuredL, "inductance measured on the test winding, uH");
  auto* measuredTurnsOpt = app.add_option("--measured-turns", measuredTurns, "turns of that test winding");
  auto* measuredAlOpt = app.add_option("--measured-al", measuredAl, "AL measured on the gapped set, nH");
  std::string spiceFile;
  app.add_option("--spice", spiceFile,
                 "write the choke's SPICE model (.subckt QUANDEL_CHOKE 1 2, ngspice and LTspice) to FILE");
  measuredLOpt->needs(measuredTurnsOpt);
  measuredTurnsOpt->needs(measuredLOpt);
  measuredAlOpt->excludes(measuredLOpt);
  measuredAlOpt->excludes(measuredTurnsOpt);
  std::string reportFile;
  app.add_option("--report", reportFile,
                 "write the design report of the calculation to FILE: PDF, or HTML when FILE ends in .html");
  bool listShapes = false;
  std::string shapesData;
  app.add_flag("--shapes", listShapes, "list the standard core shapes with their computed Ae, le, Ve, An (--json: one object)");
  app.add_option("--shapes-data", shapesData, "the standard shape data for --shapes (default: beside the program)");
  bool advise = false;
  quandel::AdviseCommandOptions adviseOptions;
  quandel::AddAdviseOptions(app, adviseOptions, advise);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }
  batch = batchOpt->count() > 0;
  // In a work folder the analysis starts from the settings the analysis window keeps there; what the
  // command line gives wins.
  if (!workdir.empty() && IsFolder(workdir)) {
    const quandel::analysis::AnalysisOptions kept = quandel::ReadAnalysisSettings(quandel::DefaultFileStore(), workdir);
    if (app.count("--ambient") == 0) analysisOptions.ambientC = kept.ambientC;
    if (app.count("--al-tolerance") == 0) analysisOptions.alTolerancePercent = kept.alTolerancePercent;
    if (app.count("--wire-grade") == 0) analysisOptions.wireGrade = kept.wireGrade;
    if (app.count("--max-temperature") == 0) analysisOptions.maxTemperatureC = kept.maxTemperatureC;
    analysisOptions.gapMaking = kept.gapMaking;
    analysisOptions.currentLimitA = kept.currentLimitA;
  }
  if (gapMakingOpt->count() > 0) {
    analysisOptions.gapMaking = gapMaking == "split"    ? quandel::analysis::GapMaking::kCentreLegBothHalves
                                : gapMaking == "spacer" ? quandel::analysis::GapMaking::kSpacer
                                                        : quandel::analysis::GapMaking::kCentreLegOneHalf;
  }
  if (currentLimitOpt->count() > 0) analysisOptions.currentLimitA = currentLimit;
  if (measuredLOpt->count() > 0) {
    analysisOptions.measuredInductanceUH = measuredL;
    analysisOptions.measuredTurns = measuredTurns;
  }
  if (measuredAlOpt->count() > 0) analysisOptions.measuredAlNH = measuredAl;
  for (const CLI::Option* option : {gapMakingOpt, currentLimitOpt, measuredLOpt, measuredAlOpt})
    if (option->count() > 0) withAnalysis = true;
  // Given, even as an empty text: an empty name is refused, never taken for "not given".
  const bool adding = app.count("--add-core") > 0, removing = app.count("--remove-core") > 0;
  if (!reportFile.empty() && (batch || listShapes || listFields || list || adding || removing)) {
    std::cerr << "quandel-calc: --report goes with one calculation, not with --batch, --shapes, --fields, --list, "
                 "--add-core or --remove-core\n";
    return kExitUsage;
  }

  if (listShapes) return quandel::RunShapesCommand(json, shapesData, std::cout, std::cerr);
  if (listFields) {
    for (const std::string& name : quandel::FieldNames()) std::cout << name << "\n";
    return kExitCompleted;
  }
  if (batch) {
    if (batchFile.empty() || batchFile == "-") return quandel::RunBatch(std::cin, std::cout, withAnalysis ? &analysisOptions : nullptr);
    std::ifstream in(batchFile, std::ios::binary);
    if (!in) {
      std::cerr << "quandel-calc: cannot open '" << batchFile << "'\n";
      return kExitUsage;
    }
    return quandel::RunBatch(in, std::cout, withAnalysis ? &analysisOptions : nullptr);
  }
  if ((adding || removing) && workdir.empty()) {
    std::cerr << "quandel-calc: --add-core and --remove-core change a catalogue: give its folder with --workdir\n";
    return kExitUsage;
  }
  if (adding && mode.empty()) {
    std::cerr << "quandel-calc: --add-core needs --mode dims or --mode data\n";
    return kExitUsage;
  }
  if (!workdir.empty() && !IsFolder(workdir)) {
    std::cerr << "quandel-calc: --workdir '" << workdir << "' is not a folder\n";
    return kExitUsage;
  }
  if ((adding && addCore.empty()) || (removing && removeCore.empty())) {
    std::cerr << "quandel-calc: " << (adding ? "--add-core" : "--remove-core")
              << " needs a core name; the catalogue was not changed\n";
    return kExitStopped;
  }

  CalcSession session(workdir);
  session.Start();
  if (!loadFile.empty() && session.Load(loadFile) != quandel::FileActionEnd::kDone) {
    PrintDesignMessages(session, verbose);
    std::cerr << "quandel-calc: cannot load '" << loadFile << "': "
              << quandel::Cp1251ToUtf8(session.dialog().lastFileProblem()) << "\n";
    return kExitStopped;
  }
  const int listedShape = session.ShapeOfRadios();  // the core list now holds this shape's cores

  int status = kExitCompleted;
  if (adding) {
    session.CheckAddMode(mode == "dims");
    if (!ApplySets(session, sets)) return kExitUsage;
    session.TypeCoreName(addCore);
    session.PressAddCore();
    if (session.dialog().lastFileActionEnd() != quandel::FileActionEnd::kDone) status = kExitStopped;
  } else if (removing) {
    if (!ApplySets(session, sets)) return kExitUsage;
    session.RefillList();
    if (!session.PickCore(removeCore)) {
      PrintDesignMessages(session, verbose);
      std::cerr << "quandel-calc: no core in the list of this shape begins with '" << removeCore
                << "'; nothing was removed\n";
      return kExitStopped;
    }
    session.PressRemoveCore();
    if (session.dialog().lastFileActionEnd() != quandel::FileActionEnd::kDone) {
      if (session.dialog().lastFileActionEnd() == quandel::FileActionEnd::kNothing)
        std::cerr << "quandel-calc: the catalogue holds no entry named '"
                  << quandel::Cp1251ToUtf8(session.dialog().m_strCoreName) << "'; nothing was removed\n";
      status = kExitStopped;
    }
  } else {
    if (!core.empty()) {
      // The shape among the --set values chooses the list the core is picked from; the values are
      // applied again after the pick, which fills the core data from the catalogue.
      if (!ApplySets(session, sets)) return kExitUsage;
      session.RefillList();
      if (!session.PickCore(core)) {
        PrintDesignMessages(session, verbose);
        std::cerr << "quandel-calc: no core in the list of this shape begins with '" << core << "'\n";
        return kExitUsage;
      }
    }
    if (!ApplySets(session, sets)) return kExitUsage;
    if (advise) {
      adviseOptions.json = json;
      adviseOptions.workdirGiven = !workdir.empty();
      adviseOptions.shapesData = shapesData;
      adviseOptions.analysis = analysisOptions;
      return quandel::RunAdviseCommand(session, adviseOptions, std::cout, std::cerr);
    }
    if (list) {
      // Filled once: again only when the values given chose another shape.
      if (session.ShapeOfRadios() != listedShape) session.RefillList();
      std::string out;
      for (const std::string& item : session.ListItems()) {
        out += item;
        out += '\n';
      }
      std::cout << out;
      PrintDesignMessages(session, verbose);
      return kExitCompleted;
    }
    if (!saveFile.empty()) {
      if (session.Save(saveFile) != quandel::FileActionEnd::kDone) status = kExitStopped;
    } else {
      session.PressCalculate();
    }
    if (session.Stopped()) status = kExitStopped;
  }

  PrintDesignMessages(session, verbose);
  if (!spiceFile.empty()) {
    // A loaded design names the model after its file, else the core names it.
    std::string designName;
    if (!loadFile.empty()) {
      designName = loadFile.substr(loadFile.find_last_of('/') + 1);
      designName = designName.substr(0, designName.rfind('.'));
    }
    if (!quandel::WriteSpiceFile(session, analysisOptions, spiceFile, designName, std::cerr) && status == kExitCompleted)
      status = kExitStopped;
  }
  if (json) {
    Json result = ResultObject(session);
    if (withAnalysis) result["analysis"] = quandel::AnalysisJsonOfSession(session, analysisOptions);
    std::cout << result.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  } else {
    PrintReport(session);
    if (withAnalysis) PrintAnalysis(quandel::AnalysisOfSession(session, analysisOptions));
  }
  if (!reportFile.empty() &&
      !quandel::WriteReport(session, analysisOptions, reportFile, std::time(nullptr), std::cerr))
    status = kExitStopped;
  return status;
}
