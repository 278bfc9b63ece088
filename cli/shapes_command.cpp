#include "cli/shapes_command.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "shapes/candidates.h"
#include "shapes/shape_data_files.h"
#include "cli/text_cell.h"
#include "texts/front_texts.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;
using shapes::StandardShape;

constexpr int kExitListed = 0;
constexpr int kExitNoData = 2;

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

Json WindowObject(const shapes::WindingWindow& window) {
  Json object = Json::object();
  object["width_mm"] = window.widthMm;
  object["height_mm"] = window.heightMm;
  object["area_mm2"] = window.areaMm2;
  object["bobbin"] = window.bobbin;  // empty: the core's own window
  return object;
}

Json ShapeObject(const StandardShape& shape) {
  const shapes::CandidatePolicy policy = shapes::CandidatePolicyFor(shape);
  Json object = Json::object();
  object["name"] = shape.name;
  object["family"] = shapes::FamilyName(shape.family);
  object["subtype"] = shape.subtype;
  object["line"] = shape.lineNumber;
  object["ae_mm2"] = shape.effective.aeMm2;
  object["le_mm"] = shape.effective.leMm;
  object["ve_mm3"] = shape.effective.veMm3;
  object["amin_mm2"] = shape.effective.aminMm2;
  object["c1_per_mm"] = shape.effective.c1PerMm;
  object["c2_per_mm3"] = shape.effective.c2PerMm3;
  object["an_mm2"] = shapes::kWindowShare * shape.Window().areaMm2;
  object["window"] = WindowObject(shape.Window());
  object["core_window"] = WindowObject(shape.coreWindow);
  object["centre_leg"] = {{"round", shape.centreLeg.round},
                          {"width_mm", shape.centreLeg.widthMm},
                          {"depth_mm", shape.centreLeg.depthMm},
                          {"area_mm2", shape.centreLeg.areaMm2}};
  object["outline"] = {
      {"width_mm", shape.outline.widthMm}, {"height_mm", shape.outline.heightMm}, {"depth_mm", shape.outline.depthMm}};
  object["approximate"] = shape.Approximate();
  object["one_limit_dimensions"] = shape.oneLimitLetters;
  object["substituted_dimensions"] = shape.substitutedLetters;
  object["candidate"] = policy.offered;
  object["not_candidate_reason"] = policy.reason;
  return object;
}

Json SkippedLines(const std::string& file, const std::vector<shapes::SkippedLine>& lines) {
  Json array = Json::array();
  for (const shapes::SkippedLine& line : lines)
    array.push_back({{"file", file}, {"line", line.lineNumber}, {"reason", line.reason}});
  return array;
}

void PrintJson(const shapes::LoadedShapes& loaded, std::ostream& out) {
  Json result = Json::object();
  result["shapes_file"] = loaded.shapesFile;
  result["bobbins_file"] = loaded.bobbinsFile;
  result["note"] =
      "Effective parameters by IEC 60205 of a set of two halves from the MAS standard shape data "
      "(OpenMagnetics, Apache-2.0); an_mm2 is 0.8 x the window (the standard bobbin's where one exists).";
  Json list = Json::array();
  for (const StandardShape& shape : loaded.library.shapes) list.push_back(ShapeObject(shape));
  result["shapes"] = std::move(list);
  Json skipped = Json::array();
  for (const shapes::SkippedShape& shape : loaded.library.skipped)
    skipped.push_back(
        {{"line", shape.lineNumber}, {"name", shape.name}, {"family", shape.family}, {"reason", shape.reason}});
  result["skipped"] = std::move(skipped);
  Json lines = SkippedLines(loaded.shapesFile, loaded.skippedShapeLines);
  for (Json& line : SkippedLines(loaded.bobbinsFile, loaded.skippedBobbinLines)) lines.push_back(std::move(line));
  result["unreadable_lines"] = std::move(lines);
  out << result.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

void PrintTable(const shapes::LoadedShapes& loaded, std::ostream& out, std::ostream& err) {
  using texts::FrontText;
  using texts::Text;
  out << Cell(Text(FrontText::kShapesColumnCore), 20, true) << " " << Cell(Text(FrontText::kShapesColumnFamily), 9, true)
      << " " << Cell(Text(FrontText::kShapesColumnAe), 8, false) << " " << Cell(Text(FrontText::kShapesColumnLe), 7, false)
      << " " << Cell(Text(FrontText::kShapesColumnVe), 8, false) << " " << Cell(Text(FrontText::kShapesColumnAn), 8, false)
      << " " << Cell(Text(FrontText::kShapesColumnLeg), 8, false) << Text(FrontText::kShapesColumnNote);
  for (const StandardShape& shape : loaded.library.shapes) {
    const shapes::CandidatePolicy policy = shapes::CandidatePolicyFor(shape);
    std::string note = Text(shape.Window().bobbin.empty() ? FrontText::kShapesCoreWindow : FrontText::kShapesBobbin);
    if (shape.Approximate()) note += Text(FrontText::kShapesApproximate);
    if (!policy.offered) note += Text(FrontText::kShapesNotOffered);
    out << Cell(shape.name, 20, true) << " " << Cell(shapes::FamilyName(shape.family), 9, true) << " "
        << Cell(Fixed(shape.effective.aeMm2, 1), 8, false) << " " << Cell(Fixed(shape.effective.leMm, 1), 7, false)
        << " " << Cell(Fixed(shape.effective.veMm3, 0), 8, false) << " "
        << Cell(Fixed(shapes::kWindowShare * shape.Window().areaMm2, 1), 8, false) << " "
        << Cell(Fixed(shape.centreLeg.widthMm, 2), 8, false) << "  " << note << "\n";
  }
  // What was not listed, counted by reason, on the error stream.
  std::map<std::string, int> reasons;
  for (const shapes::SkippedShape& shape : loaded.library.skipped) ++reasons[shape.reason];
  for (const auto& [reason, count] : reasons)
    err << "quandel-calc: " << count << " shape(s) skipped: " << reason << "\n";
  for (const shapes::SkippedLine& skipped : loaded.skippedShapeLines)
    err << "quandel-calc: " << loaded.shapesFile << ":" << skipped.lineNumber << ": " << skipped.reason << "\n";
  for (const shapes::SkippedLine& skipped : loaded.skippedBobbinLines)
    err << "quandel-calc: " << loaded.bobbinsFile << ":" << skipped.lineNumber << ": " << skipped.reason << "\n";
}

}  // namespace

int RunShapesCommand(bool json, const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> file = shapes::LocateShapesFile(dataFile, shapes::ProgramFolder());
  if (!file) {
    err << "quandel-calc: no standard shape data (" << shapes::kShapesFileName
        << ") beside the program or in /usr/share/quandel; give one with --shapes-data FILE\n";
    return kExitNoData;
  }
  std::string error;
  const std::optional<shapes::LoadedShapes> loaded = shapes::LoadShapes(*file, error);
  if (!loaded) {
    err << "quandel-calc: " << error << "\n";
    return kExitNoData;
  }
  if (json)
    PrintJson(*loaded, out);
  else
    PrintTable(*loaded, out, err);
  return kExitListed;
}

namespace {

class ShapesCommand : public Command {
 public:
  const char* Name() const override { return "--shapes"; }
  void AddOptions(CLI::App& app) override {
    app.add_flag("--shapes", asked_,
                 "list the standard core shapes with their computed Ae, le, Ve, An (--json: one object)");
  }
  bool Asked() const override { return asked_; }
  int Run(const CommandContext& context) override {
    return RunShapesCommand(context.common.json, context.common.shapesData, context.out, context.err);
  }

 private:
  bool asked_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeShapesCommand() { return std::make_unique<ShapesCommand>(); }

}  // namespace quandel
