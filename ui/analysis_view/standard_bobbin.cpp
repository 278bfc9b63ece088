#include "ui/analysis_view/standard_bobbin.h"

#include <optional>
#include <string>

#include "platform/cp1251.h"
#include "shapes/standard_winding.h"
#include "shapes/core_match.h"
#include "shapes/shape_data_files.h"

namespace quandel {

const shapes::ShapeLibrary* StandardShapes() {
  static const std::optional<shapes::LoadedShapes> loaded = []() -> std::optional<shapes::LoadedShapes> {
    const std::optional<std::string> file = shapes::LocateShapesFile("", shapes::ProgramFolder());
    if (!file) return std::nullopt;
    std::string error;
    return shapes::LoadShapes(*file, error);
  }();
  return loaded ? &loaded->library : nullptr;
}

void ApplyStandardShape(const shapes::StandardShape& shape, analysis::AnalysisInput& input) {
  shapes::ApplyStandardWinding(shape.centreLeg, shape.bobbinWindow, shape.effective.aminMm2, input);
  input.shapeName = shape.name;
}

bool ApplyStandardBobbin(std::string_view coreName, analysis::AnalysisInput& input,
                         const shapes::ShapeLibrary* library) {
  input.coreName = Cp1251ToUtf8(coreName);
  // A catalogue name is a shape's name and a material: without a space it names no standard shape.
  if (coreName.find(' ') == std::string_view::npos) return false;
  if (!library) library = StandardShapes();
  if (!library) return false;
  const shapes::StandardShape* shape = shapes::StandardShapeOfCore(*library, coreName, input.aeMm2);
  if (!shape) return false;
  ApplyStandardShape(*shape, input);
  return true;
}

}  // namespace quandel
