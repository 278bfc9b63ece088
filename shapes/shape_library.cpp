#include "shapes/shape_library.h"

#include <cmath>
#include <map>

#include "calc/number_checks.h"
#include "shapes/family_models.h"

namespace quandel::shapes {

namespace {

CoreConstants PathOf(Family family, const ShapeRecord& record, DimensionReader& d, std::optional<double> legWidthMm) {
  switch (family) {
    case Family::kE:
      return models::EPair(d);
    case Family::kEtd:
    case Family::kEr:
    case Family::kEq:
      return models::RoundLegPair(d, false);
    case Family::kEc:
      return models::RoundLegPair(d, true);
    case Family::kEfd:
      return models::EfdPair(d);
    case Family::kEp:
      return models::EpPair(d);
    case Family::kPq:
      return models::PqPair(d);
    case Family::kPm:
      return models::PmPair(d, record.subtype);
    case Family::kRm:
      return models::RmPair(d, record.subtype);
    case Family::kP:
      return models::PotPair(d, record.subtype);
    case Family::kU:
      return models::UPair(d, legWidthMm);
    case Family::kUr:
      return models::UrPair(d, record.subtype);
  }
  return {};
}

bool Usable(const WindingWindow& w) { return Positive(w.widthMm) && Positive(w.heightMm); }

bool Usable(const CentreLeg& leg) {
  return Positive(leg.widthMm) && Positive(leg.depthMm) && Positive(leg.areaMm2);
}

bool Usable(const Outline& o) {
  return Positive(o.widthMm) && Positive(o.heightMm) && Positive(o.depthMm);
}

// "U 93/76/30" -> "UI 93/76/30".
std::string UiName(const std::string& uName) { return "UI" + uName.substr(1); }

}  // namespace

std::optional<StandardShape> ComputeShape(const ShapeRecord& record, const std::vector<BobbinRecord>& bobbins,
                                          std::optional<double> legWidthMm, std::string& reason) {
  const std::optional<Family> family = FamilyFromCode(record.family);
  if (!family) {
    reason = record.family == "t" ? "toroid (never gapped)" : "family '" + record.family + "' not covered";
    return std::nullopt;
  }
  if (*family != Family::kU) legWidthMm.reset();
  DimensionReader d(record.dimensions);
  const std::optional<EffectiveParameters> effective = PathOf(*family, record, d, legWidthMm).Effective();
  if (!d.Problem().empty()) {
    reason = d.Problem();
    return std::nullopt;
  }
  if (!effective) {
    reason = "the dimensions do not make a core (a section of the path is not positive)";
    return std::nullopt;
  }
  std::optional<double> span;
  if (legWidthMm) span = d.Mm("A") - 2.0 * *legWidthMm;
  StandardShape shape{record.name,
                      record.lineNumber,
                      *family,
                      record.subtype,
                      *effective,
                      CoreWindow(*family, record.dimensions, span),
                      std::nullopt,
                      CentreLegOf(*family, record.subtype, record.dimensions, legWidthMm),
                      OutlineOf(*family, record.dimensions),
                      d.OneLimitLetters(),
                      d.SubstitutedLetters()};
  if (!Usable(shape.coreWindow)) {
    reason = "the dimensions give no winding window";
    return std::nullopt;
  }
  if (!Usable(shape.centreLeg) || !Usable(shape.outline)) {
    reason = "the dimensions do not make a core (centre leg or outline not positive)";
    return std::nullopt;
  }
  shape.bobbinWindow = StandardBobbinWindow(record.name, shape.coreWindow, bobbins);
  return shape;
}

ShapeLibrary BuildShapeLibrary(const std::vector<ShapeRecord>& records, const std::vector<BobbinRecord>& bobbins) {
  // Leg widths of the U-I records, by name.
  std::map<std::string, double, std::less<>> uiLegWidths;
  for (const ShapeRecord& record : records) {
    if (record.family != "ui") continue;
    DimensionReader d(record.dimensions);
    if (const std::optional<double> h = d.OptionalMm("H"); h && Positive(*h))
      uiLegWidths.emplace(record.name, *h);
  }
  ShapeLibrary library;
  library.shapes.reserve(records.size());
  for (const ShapeRecord& record : records) {
    std::optional<double> legWidth;
    if (record.family == "u" && !record.name.empty()) {
      const auto found = uiLegWidths.find(UiName(record.name));
      if (found != uiLegWidths.end()) legWidth = found->second;
    }
    std::string reason;
    if (std::optional<StandardShape> shape = ComputeShape(record, bobbins, legWidth, reason))
      library.shapes.push_back(std::move(*shape));
    else
      library.skipped.push_back({record.lineNumber, record.name, record.family, std::move(reason)});
  }
  return library;
}

}  // namespace quandel::shapes
