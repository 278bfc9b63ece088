#include "shapes/winding_window.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "shapes/dimension_reader.h"

namespace quandel::shapes {

namespace {

// A bobbin made to its core's window may touch it; its dimension limits are bounds of the winding space.
constexpr double kBobbinFitTolerance = 1.01;

bool Has(const DimensionTable& table, std::initializer_list<std::string_view> letters) {
  for (std::string_view letter : letters)
    if (table.find(letter) == table.end()) return false;
  return true;
}

}  // namespace

WindingWindow CoreWindow(Family family, const DimensionTable& dimensions, std::optional<double> spanMm) {
  DimensionReader d(dimensions);
  WindingWindow window{};
  window.heightMm = 2.0 * d.Mm("D");
  if (family == Family::kU || family == Family::kUr)
    window.widthMm = spanMm ? *spanMm : d.Mm("E");
  else
    window.widthMm = (d.Mm("E") - d.Mm("F")) / 2.0;
  window.areaMm2 = window.widthMm * window.heightMm;
  return window;
}

std::optional<WindingWindow> BobbinWindow(const BobbinRecord& bobbin) {
  const DimensionTable& t = bobbin.dimensions;
  DimensionReader d(t);
  double width = 0.0, height = 0.0, tubeWidth = 0.0, tubeDepth = 0.0;
  // A rectangular tube: the hole `across` and, where given, `along` the leg, each with two walls.
  const auto rectangularTube = [&](std::string_view across, std::string_view along, std::string_view wall) {
    tubeWidth = d.Mm(across) + 2.0 * d.Mm(wall);
    tubeDepth = Has(t, {along}) ? d.Mm(along) + 2.0 * d.Mm(wall) : tubeWidth;
  };
  if (Has(t, {"e", "f", "s1", "s2", "l2"})) {
    width = (d.Mm("e") - d.Mm("f") - 2.0 * d.Mm("s1")) / 2.0;
    height = d.Mm("l2") - 2.0 * d.Mm("s2");
    rectangularTube("f", "c", "s1");
  } else if (Has(t, {"e", "f1", "S1", "S2", "d"})) {
    width = (d.Mm("e") - d.Mm("f1") - 2.0 * d.Mm("S1")) / 2.0;
    height = d.Mm("d") - 2.0 * d.Mm("S2");
    rectangularTube("f1", "f3", "S1");
  } else if (Has(t, {"D1", "D2", "H2", "H4", "H5"})) {
    width = (d.Mm("D1") - d.Mm("D2")) / 2.0;
    height = d.Mm("H2") - d.Mm("H4") - d.Mm("H5");
    tubeWidth = tubeDepth = d.Mm("D2");
  } else if (Has(t, {"D1", "D2", "H1", "H2"})) {
    width = (d.Mm("D1") - d.Mm("D2")) / 2.0;
    height = d.Mm("H2");
    tubeWidth = tubeDepth = d.Mm("D2");
  } else if (Has(t, {"d1", "d2", "h1", "h2"})) {
    width = (d.Mm("d1") - d.Mm("d2")) / 2.0;
    height = d.Mm("h2");
    tubeWidth = tubeDepth = d.Mm("d2");
  } else if (Has(t, {"d1", "d2", "h", "s1", "s2"})) {
    width = (d.Mm("d1") - d.Mm("d2")) / 2.0;
    height = d.Mm("h") - d.Mm("s1") - d.Mm("s2");
    tubeWidth = tubeDepth = d.Mm("d2");
  } else if (Has(t, {"d1", "d2", "h", "s"})) {
    width = (d.Mm("d1") - d.Mm("d2")) / 2.0;
    height = d.Mm("h") - 2.0 * d.Mm("s");
    tubeWidth = tubeDepth = d.Mm("d2");
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0 || height <= 0.0) return std::nullopt;
  WindingWindow window{width, height, width * height, bobbin.name, std::nullopt, std::nullopt};
  if (std::isfinite(tubeWidth) && std::isfinite(tubeDepth) && tubeWidth > 0.0 && tubeDepth > 0.0) {
    window.tubeWidthMm = tubeWidth;
    window.tubeDepthMm = tubeDepth;
  }
  return window;
}

std::optional<WindingWindow> StandardBobbinWindow(const std::string& shapeName, const WindingWindow& coreWindow,
                                                  const std::vector<BobbinRecord>& bobbins) {
  for (const BobbinRecord& bobbin : bobbins) {
    if (bobbin.shapeName != shapeName) continue;
    const std::optional<WindingWindow> window = BobbinWindow(bobbin);
    if (!window) continue;
    // Written so that a core window that is not a number admits no bobbin.
    if (!(window->widthMm <= coreWindow.widthMm * kBobbinFitTolerance) ||
        !(window->heightMm <= coreWindow.heightMm * kBobbinFitTolerance))
      continue;
    return window;
  }
  return std::nullopt;
}

}  // namespace quandel::shapes
