#include "cli/session_analysis.h"

#include <optional>

#include "analysis/from_design.h"
#include "cli/analysis_json.h"
#include "shapes/core_match.h"
#include "shapes/shape_data_files.h"

namespace quandel {

namespace {

// The standard shapes, read on first use; nullptr when the data cannot be found or read.
const shapes::ShapeLibrary* StandardShapes() {
  static const std::optional<shapes::LoadedShapes> loaded = []() -> std::optional<shapes::LoadedShapes> {
    const std::optional<std::string> file = shapes::LocateShapesFile("", shapes::ProgramFolder());
    if (!file) return std::nullopt;
    std::string error;
    return shapes::LoadShapes(*file, error);
  }();
  return loaded ? &loaded->library : nullptr;
}

}  // namespace

void ApplyStandardShape(const shapes::StandardShape& shape, analysis::AnalysisInput& input) {
  const shapes::CentreLeg& leg = shape.centreLeg;
  input.legShape = leg.round ? analysis::LegShape::kRound : analysis::LegShape::kRectangular;
  if (leg.round) {
    input.roundLegDiameterMm = leg.widthMm;
  } else {
    input.centreLegWidthMm = leg.widthMm;
    input.centreLegDepthMm = leg.depthMm;
  }
  if (shape.bobbinWindow) {
    input.windingHeightMm = shape.bobbinWindow->heightMm;
    input.windingWidthMm = shape.bobbinWindow->widthMm;
    input.bobbinName = shape.bobbinWindow->bobbin;
  }
}

analysis::AnalysisInput AnalysisInputOfSession(const CalcSession& session) {
  const CQuandelDlg& dialog = session.dialog();
  analysis::AnalysisInput input = analysis::AnalysisInputFromDesign(dialog.lastInputs(), dialog.lastOutcome());
  if (const shapes::ShapeLibrary* library = StandardShapes()) {
    if (const shapes::StandardShape* shape =
            shapes::StandardShapeOfCore(*library, dialog.m_strCoreName, input.aeMm2))
      ApplyStandardShape(*shape, input);
  }
  return input;
}

analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  return analysis::Analyze(AnalysisInputOfSession(session), options);
}

nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  return AnalysisToJson(AnalysisOfSession(session, options));
}

}  // namespace quandel
