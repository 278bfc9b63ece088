#include "cli/advise_command.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "advise/advised_core.h"
#include "advise/ranking.h"
#include "texts/advise_texts.h"
#include "texts/analysis_texts.h"
#include "texts/front_texts.h"
#include "texts/pattern.h"
#include "shapes/shape_data_files.h"
#include "shapes/shape_records.h"
#include "cli/text_cell.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;
using advise::AdvisedCore;
using advise::CoreAdvice;
using advise::CoreFigures;
using analysis::FormatDecimal;

constexpr int kExitRanked = 0;
constexpr int kExitNothing = 2;
constexpr char kShippedCatalogue[] = "BaseCores.txt";

// A number for JSON: null when not known or not finite.
Json Number(const std::optional<double>& value) {
  if (value && std::isfinite(*value)) return *value;
  return nullptr;
}

const char* SourceCode(advise::CoreSource source) {
  return source == advise::CoreSource::kCatalogue ? "catalogue" : "standard";
}
const char* SourceText(advise::CoreSource source) {
  return texts::Text(source == advise::CoreSource::kCatalogue ? texts::FrontText::kSourceCatalogue
                                                               : texts::FrontText::kSourceStandard);
}

Json CoreObject(const AdvisedCore& core, const CoreAdvice& advice) {
  const CoreFigures& f = advice.figures;
  const bool completed = f.end == CalculationEnd::kCompleted && advice.gap.chosenMicrometres;
  auto figure = [completed](double x) { return completed ? Number(x) : Json(nullptr); };
  Json o = Json::object();
  o["name"] = core.name;
  o["source"] = SourceCode(core.source);
  o["material"] = core.material;
  o["family"] = core.family;
  o["gap_mm"] = advice.gap.chosenMicrometres ? Json(f.gapMm) : Json(nullptr);
  o["gap_settled_mm"] = advice.gap.settledMicrometres
                            ? Json(static_cast<double>(*advice.gap.settledMicrometres) / advise::kMicrometresPerMm)
                            : Json(nullptr);
  o["gap_widened"] = advice.gap.outcome == advise::GapOutcome::kWidened;
  o["turns"] = figure(f.turns);
  o["strands"] = figure(f.strands);
  o["inductance_uh"] = figure(f.inductanceUH);
  o["peak_flux_t"] = figure(f.peakFluxT);
  o["flux_limit_t"] = figure(f.fluxLimitT);
  o["worst_peak_flux_t"] = Number(f.worstPeakFluxT);
  o["saturation_limit_t"] = Number(f.saturationLimitT);
  o["fill"] = figure(f.fill);
  o["core_loss_w"] = Number(f.coreLossW);
  o["copper_loss_w"] = Number(f.copperLossW);
  o["total_loss_w"] = Number(f.totalLossW);
  o["temperature_rise_k"] = Number(f.temperatureRiseK);
  o["temperature_c"] = Number(f.temperatureC);
  o["ae_mm2"] = Number(core.aeMm2);
  o["an_mm2"] = Number(core.anMm2);
  o["le_mm"] = Number(core.leMm);
  o["ve_cm3"] = Number(core.veCm3);
  o["mu"] = Number(core.mu);
  o["residual_gap_known"] = core.residualGapKnown;
  o["centre_leg_width_mm"] = Number(core.centreLegWidthMm);
  o["centre_leg_estimated"] = core.centreLegEstimated;
  o["in_core_list"] = core.listShape >= 0;
  return o;
}

std::string Dash(const std::optional<double>& value, int decimals) { return FormatDecimal(value, decimals); }

std::size_t WithMargin(const advise::Ranking& ranking) {
  std::size_t count = 0;
  for (const advise::RankedCore& ranked : ranking.ranked) count += ranked.withMargin ? 1 : 0;
  return count;
}

void PrintTable(const std::vector<AdvisedCore>& cores, const advise::AdviceRun& run, const advise::Ranking& ranking,
                const AdviseCommandOptions& options, const std::string& catalogueFile, std::ostream& out) {
  using texts::FrontText;
  using texts::Text;
  const std::string thermal = texts::Fill(Text(FrontText::kColumnRise), {}, {{'n', analysis::kThermalModelName}});
  out << Cell(Text(FrontText::kColumnNumber), 3, false) << "  " << Cell(Text(FrontText::kColumnCore), 26, true) << " "
      << Cell(Text(FrontText::kColumnMaterial), 5, true) << " " << Cell(Text(FrontText::kColumnSource), 8, true) << " "
      << Cell(Text(FrontText::kColumnGap), 9, false) << " " << Cell(Text(FrontText::kColumnTurns), 10, false) << " "
      << Cell(Text(FrontText::kColumnInductance), 8, false) << " " << Cell(Text(FrontText::kColumnFlux), 15, false) << " "
      << Cell(Text(FrontText::kColumnFill), 7, false) << " " << Cell(Text(FrontText::kColumnCoreLoss), 9, false) << " "
      << Cell(Text(FrontText::kColumnCopperLoss), 9, false) << " " << Cell(Text(FrontText::kColumnTotalLoss), 9, false)
      << " " << Cell(thermal, 24, false) << " " << Cell(Text(FrontText::kColumnVolume), 8, false) << " "
      << Cell(Text(FrontText::kColumnScore), 6, false) << "\n";
  size_t printed = 0;
  bool standardShown = false;
  for (const advise::RankedCore& ranked : ranking.ranked) {
    if (options.top > 0 && printed >= static_cast<size_t>(options.top)) break;
    ++printed;
    const CoreAdvice& a = run.advice[ranked.adviceIndex];
    const AdvisedCore& core = cores[a.coreIndex];
    const CoreFigures& f = a.figures;
    standardShown = standardShown || core.source == advise::CoreSource::kStandard;
    out << Cell(std::to_string(ranked.rank), 3, false) << "  " << Cell(core.name, 26, true) << " "
        << Cell(core.material, 5, true) << " " << Cell(SourceText(core.source), 8, true) << " "
        << Cell(f.gapText, 9, false) << " "
        << Cell(FormatDecimal(f.turns, 0) + "×" + FormatDecimal(f.strands, 0), 10, false) << " "
        << Cell(FormatDecimal(f.inductanceUH, 2), 8, false) << " "
        << Cell(advise::ShownNumber(f.peakFluxT, 3) + "/" + advise::ShownNumber(f.fluxLimitT, 3), 15, false) << " "
        << Cell(advise::ShownNumber(f.fill, 3), 7, false) << " " << Cell(Dash(f.coreLossW, 3), 9, false) << " "
        << Cell(Dash(f.copperLossW, 3), 9, false) << " " << Cell(Dash(f.totalLossW, 3), 9, false) << " "
        << Cell(Dash(f.temperatureRiseK, 1), 24, false) << " " << Cell(FormatDecimal(core.veCm3, 3), 8, false) << " "
        << Cell(FormatDecimal(ranked.score, 3), 6, false) << "\n";
  }
  if (ranking.ranked.empty()) out << Text(FrontText::kNoCoreFits);
  out << texts::Fill(Text(FrontText::kObjectiveLine),
                     {static_cast<double>(WithMargin(ranking)), static_cast<double>(ranking.ranked.size()),
                      100 * advise::kDefaultMargin},
                     {{'n', texts::ObjectiveName(ranking.objective)}});
  out << texts::Fill(Text(FrontText::kRankingSummary),
                     {static_cast<double>(ranking.ranked.size()), static_cast<double>(printed),
                      options.analysis.alTolerancePercent});
  out << texts::Fill(Text(FrontText::kCatalogueLine), {},
                     {{'n', catalogueFile.empty() ? std::string(Text(FrontText::kCatalogueNone)) : catalogueFile}});
  if (standardShown) out << Text(FrontText::kStandardNote);
  // The rejected: counted by their first reason, in the rules' order, or listed.
  std::map<advise::RejectRule, size_t> byRule;
  for (const size_t i : ranking.rejected) ++byRule[run.advice[i].rejects.front().rule];
  out << Text(FrontText::kRejectedCount) << ranking.rejected.size();
  const char* separator = " (";
  for (const auto& [rule, count] : byRule) {
    out << separator << texts::RejectRuleName(rule) << ": " << count;
    separator = ", ";
  }
  out << (byRule.empty() ? "" : ")") << ".\n";
  if (!options.listRejected) return;
  for (const size_t i : ranking.rejected) {
    const CoreAdvice& a = run.advice[i];
    const AdvisedCore& core = cores[a.coreIndex];
    out << "  " << core.name << " (" << SourceText(core.source) << ")";
    if (a.gap.chosenMicrometres) out << texts::Fill(Text(FrontText::kRejectedGap), {}, {{'n', a.figures.gapText}});
    out << ": ";
    for (size_t k = 0; k < a.rejects.size(); ++k) out << (k ? "; " : "") << texts::RejectText(a.rejects[k]);
    out << "\n";
  }
}

void PrintJson(const std::vector<AdvisedCore>& cores, const advise::AdviceRun& run, const advise::Ranking& ranking,
               const AdviseCommandOptions& options, const std::string& catalogueFile, const std::string& shapesFile,
               std::ostream& out) {
  Json result = Json::object();
  result["catalogue_file"] = catalogueFile;
  result["shapes_file"] = shapesFile;
  result["thermal_model"] = analysis::kThermalModelName;
  result["options"] = {{"ambient_c", options.analysis.ambientC},
                       {"max_temperature_c", options.analysis.maxTemperatureC},
                       {"al_tolerance_percent", options.analysis.alTolerancePercent},
                       {"loss_weight", options.lossWeight},
                       {"volume_weight", options.volumeWeight}};
  result["objective"] = advise::ObjectiveCode(ranking.objective);
  result["margin"] = advise::kDefaultMargin;
  result["with_margin_count"] = WithMargin(ranking);
  result["note"] =
      "gap_mm: the required gap, widened until the worst corner (AL + tolerance, hot) keeps within the flux "
      "limits; standard cores have mu = the material's initial permeability (no residual gap known).";
  Json candidates = Json::array();
  for (const advise::RankedCore& ranked : ranking.ranked) {
    if (options.top > 0 && candidates.size() >= static_cast<size_t>(options.top)) break;
    const CoreAdvice& a = run.advice[ranked.adviceIndex];
    Json o = Json::object();
    o["rank"] = ranked.rank;
    o["score"] = Number(ranked.score);
    o["with_margin"] = ranked.withMargin;
    o["pareto_front"] = ranked.onFront;
    const Json core = CoreObject(cores[a.coreIndex], a);
    for (const auto& item : core.items()) o[item.key()] = item.value();
    candidates.push_back(std::move(o));
  }
  result["feasible_count"] = ranking.ranked.size();
  result["candidates"] = std::move(candidates);
  Json rejected = Json::array();
  for (const size_t i : ranking.rejected) {
    const CoreAdvice& a = run.advice[i];
    Json o = CoreObject(cores[a.coreIndex], a);
    Json reasons = Json::array();
    for (const advise::Reject& reject : a.rejects)
      reasons.push_back({{"rule", advise::RejectRuleCode(reject.rule)}, {"text", texts::RejectText(reject)}});
    o["reasons"] = std::move(reasons);
    rejected.push_back(std::move(o));
  }
  result["rejected"] = std::move(rejected);
  out << result.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace

void AddAdviseOptions(CLI::App& app, AdviseCommandOptions& options, bool& advise) {
  app.add_flag("--advise", advise,
               "rank every catalogue core and standard core for the design: automatic gap, reject rules, score");
  app.add_option("--top", options.top, "rows of the --advise ranking to print (default 20; 0: all)");
  app.add_option("--materials", options.materials, "--advise: only these materials, e.g. N87,PC40");
  app.add_option("--families", options.families, "--advise: only these families, e.g. e,etd,rm");
  app.add_flag("--catalogue-only", options.catalogueOnly, "--advise: only the cores of the catalogue");
  app.add_flag("--rejected", options.listRejected, "--advise: list the rejected cores with their reasons");
  app.add_option("--loss-weight", options.lossWeight, "--advise: weight of the total loss in the score (default 1)");
  app.add_option("--volume-weight", options.volumeWeight, "--advise: weight of the volume in the score (default 1)");
  std::string choices;
  for (const advise::Objective objective : advise::kObjectives)
    choices += std::string(choices.empty() ? "" : ", ") + advise::ObjectiveCode(objective);
  app.add_option("--objective", options.objective,
                 "--advise: what comes first: smallest (the smallest core, Ve, with a 10 % margin below every hard "
                 "limit; the default), loss (lowest total loss), temperature (lowest temperature), score (the "
                 "weighted score of loss and volume)")
      ->check([choices](const std::string& value) {
        return advise::ObjectiveOfCode(value) ? std::string() : "unknown objective '" + value + "': one of " + choices;
      });
}

int RunAdviseCommand(CalcSession& session, const AdviseCommandOptions& options, std::ostream& out, std::ostream& err) {
  // The standard shapes, unless only the catalogue is asked for.
  std::optional<shapes::LoadedShapes> loaded;
  const std::optional<std::string> shapesFile = shapes::LocateShapesFile(options.shapesData, shapes::ProgramFolder());
  if (shapesFile) {
    std::string error;
    loaded = shapes::LoadShapes(*shapesFile, error);
    if (!loaded) err << "quandel-calc: " << error << "\n";
  } else {
    err << "quandel-calc: no standard shape data (" << shapes::kShapesFileName
        << ") beside the program or in /usr/share/quandel: only the catalogue is ranked\n";
  }

  // The catalogue: the session's (the user's folder), else the shipped one beside the shape data.
  std::string catalogue, catalogueFile;
  if (options.workdirGiven) {
    catalogue = session.dialog().m_strBaseCores;
    catalogueFile = session.dialog().CataloguePath();
  } else if (shapesFile) {
    const size_t slash = shapesFile->rfind('/');
    catalogueFile = (slash == std::string::npos ? std::string(".") : shapesFile->substr(0, slash)) + "/" + kShippedCatalogue;
    if (std::optional<std::string> text = shapes::ReadWholeFile(catalogueFile))
      catalogue = std::move(*text);
    else
      catalogueFile.clear();
  }

  std::vector<AdvisedCore> cores = advise::CatalogueCores(catalogue, loaded ? &loaded->library : nullptr);
  if (loaded && !options.catalogueOnly) {
    std::vector<AdvisedCore> standard = advise::StandardCores(loaded->library);
    cores.insert(cores.end(), std::make_move_iterator(standard.begin()), std::make_move_iterator(standard.end()));
  }
  advise::CoreFilter filter;
  filter.families = advise::SplitList(options.families);
  filter.materials = advise::SplitList(options.materials);
  filter.catalogueOnly = options.catalogueOnly;
  std::vector<AdvisedCore> taken;
  for (AdvisedCore& core : cores)
    if (filter.Accepts(core)) taken.push_back(std::move(core));
  if (taken.empty() && catalogue.empty() && !loaded) {
    err << "quandel-calc: nothing to rank: no catalogue and no standard shape data\n";
    return kExitNothing;
  }

  // The design: the session's, as its calculation reads it.
  session.PressCalculate();
  const DesignInputs design = session.dialog().lastInputs();
  const advise::AdviceRun run = advise::AdviseCores(design, taken, options.analysis);
  const advise::Ranking ranking =
      advise::RankAdvice(taken, run.advice, advise::CoreFilter(), {options.lossWeight, options.volumeWeight},
                         advise::ObjectiveOfCode(options.objective).value_or(advise::kDefaultObjective));
  if (options.json)
    PrintJson(taken, run, ranking, options, catalogueFile, shapesFile.value_or(""), out);
  else
    PrintTable(taken, run, ranking, options, catalogueFile, out);
  return kExitRanked;
}

}  // namespace quandel
