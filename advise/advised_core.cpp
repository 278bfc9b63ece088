#include "advise/advised_core.h"

#include <cmath>
#include <map>
#include <string_view>
#include <unordered_set>

#include "calc/calculation.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "catalogue/catalogue_pass.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/core_shapes.h"
#include "platform/cp1251.h"
#include "shapes/candidates.h"
#include "shapes/core_match.h"

namespace quandel::advise {

namespace {

// The addition by dimensions writes Ae and An to 0.01 mm2, le to 0.1 mm and Ve to 0.001 cm3.
constexpr int kAeDecimals = 2, kAnDecimals = 2, kLeDecimals = 1, kVeDecimals = 3;

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// The leading letters of a name ("ETD" of "ETD 29/16/10 N87"), as the family of a core no shape names.
std::string LeadingLetters(std::string_view name) {
  size_t end = 0;
  while (end < name.size() && ((name[end] >= 'A' && name[end] <= 'Z') || (name[end] >= 'a' && name[end] <= 'z')))
    ++end;
  std::string letters(name.substr(0, end));
  for (char& c : letters)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return letters;
}

// The name less " <material>" at its end.
std::string_view WithoutMaterial(std::string_view name, const std::string& material) {
  const std::string suffix = " " + material;
  if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
    return name.substr(0, name.size() - suffix.size());
  return name;
}

// The values of the entry as the main window reads them: the field's text, its commas turned to points.
void ReadData(AdvisedCore& core) {
  std::string ae = core.aeText, an = core.anText, le = core.leText, ve = core.veText, mu = core.muText;
  core.aeMm2 = ParseField(ae);
  core.anMm2 = ParseField(an);
  core.leMm = ParseField(le);
  core.veCm3 = ParseField(ve);
  core.mu = ParseFieldInt(mu);
}

}  // namespace

int ListShowing(std::string_view name) {
  const std::string entry = "[" + std::string(name) + "]";
  for (int shape = 0; shape < kCoreShapeCount; ++shape)
    for (const std::string& item : ScanCoreList(entry, shape))
      if (item == name) return shape;
  return -1;
}

std::vector<AdvisedCore> CatalogueCores(std::string_view catalogue, const shapes::ShapeLibrary* library,
                                        const std::atomic<bool>* cancel) {
  // Standard shapes by their catalogue names, for the family and the centre leg.
  std::map<std::string, const shapes::StandardShape*, std::less<>> shapesByName;
  // ... and every shape of a name, in the library's order, for the winding (the rule of core_match.h).
  std::multimap<std::string, const shapes::StandardShape*, std::less<>> allShapesByName;
  if (library != nullptr)
    for (const shapes::StandardShape& shape : library->shapes) {
      shapesByName.emplace(shapes::CatalogueShapeName(shape), &shape);
      allShapesByName.emplace(shapes::CatalogueShapeName(shape), &shape);
    }
  const auto standardShapeOf = [&allShapesByName, library](const AdvisedCore& core) -> const shapes::StandardShape* {
    if (!(core.aeMm2 > 0) || !std::isfinite(core.aeMm2)) return nullptr;
    const std::size_t lastSpace = core.catalogueName.find_last_of(' ');
    if (lastSpace == std::string::npos || lastSpace == 0) return nullptr;
    const std::string_view shapeName = std::string_view(core.catalogueName).substr(0, lastSpace);
    const auto [first, last] = allShapesByName.equal_range(shapeName);
    for (auto it = first; it != last; ++it)
      if (std::fabs(core.aeMm2 / it->second->effective.aeMm2 - 1) <= shapes::kCoreMatchAeTolerance) return it->second;
    return library != nullptr ? shapes::StandardVariantOfCore(*library, shapeName, core.aeMm2) : nullptr;
  };

  // The five lists, then each name once, in the order of the shapes and of the text.
  std::vector<std::string> lists[kCoreShapeCount];
  std::vector<std::string_view> names;
  std::vector<int> listShapes;
  std::unordered_set<std::string_view> seen;
  for (int shape = 0; shape < kCoreShapeCount; ++shape) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return {};
    lists[shape] = ScanCoreList(catalogue, shape);
    for (const std::string& item : lists[shape]) {
      if (item.empty() || !seen.insert(item).second) continue;
      names.push_back(item);
      listShapes.push_back(shape);
    }
  }
  std::optional<std::vector<CoreEntryValues>> values = GetCoreValuesInOnePass(catalogue, names, cancel);
  if (!values) return {};

  std::vector<AdvisedCore> cores;
  cores.reserve(names.size());
  for (std::size_t n = 0; n < names.size(); ++n) {
    if ((n & 1023) == 0 && cancel != nullptr && cancel->load(std::memory_order_relaxed)) return {};
    const std::string_view item = names[n];
    AdvisedCore core;
    core.source = CoreSource::kCatalogue;
    core.catalogueName = item;
    core.name = Cp1251ToUtf8(item);
    core.listShape = listShapes[n];
    const std::string material = MaterialForCoreName(item);
    core.materialId = MaterialNamed(material);
    core.material = Cp1251ToUtf8(material);
    core.materialRows = NamedMaterialRows(material);
    CoreEntryValues& read = (*values)[n];
    core.aeText = std::move(read.ae);
    core.anText = std::move(read.an);
    core.leText = std::move(read.le);
    core.veText = std::move(read.ve);
    core.muText = std::move(read.mu);
    ReadData(core);
    if (const shapes::StandardShape* wound = standardShapeOf(core)) {
      core.standardLeg = wound->centreLeg;
      core.standardBobbin = wound->bobbinWindow;
      core.standardAminMm2 = wound->effective.aminMm2;
    }
    const auto standard = shapesByName.find(WithoutMaterial(item, material));
    if (standard != shapesByName.end()) {
      core.family = shapes::FamilyName(standard->second->family);
      core.centreLegWidthMm = standard->second->centreLeg.widthMm;
    } else {
      core.family = LeadingLetters(item);
      if (core.aeMm2 > 0 && std::isfinite(core.aeMm2)) {
        core.centreLegWidthMm = std::sqrt(core.aeMm2);
        core.centreLegEstimated = true;
      }
    }
    cores.push_back(std::move(core));
  }
  return cores;
}

std::vector<AdvisedCore> StandardCores(const shapes::ShapeLibrary& library) {
  std::vector<AdvisedCore> cores;
  for (const shapes::CandidateCore& candidate : shapes::StandardCandidates(library)) {
    AdvisedCore core;
    core.source = CoreSource::kStandard;
    core.name = candidate.name;
    core.catalogueName = Cp1251(candidate.name);
    core.shapeName = candidate.shapeName;
    core.family = shapes::FamilyName(candidate.family);
    core.materialId = candidate.materialId;
    core.material = candidate.material;
    core.materialRows = NamedMaterialRows(MaterialName(candidate.materialId));
    core.aeText = FormatFixed(candidate.aeMm2, kAeDecimals);
    core.anText = FormatFixed(candidate.anMm2, kAnDecimals);
    core.leText = FormatFixed(candidate.leMm, kLeDecimals);
    core.veText = FormatFixed(candidate.veCm3, kVeDecimals);
    core.muText = FormatFixed(candidate.mu, 0);
    ReadData(core);
    core.centreLegWidthMm = candidate.centreLegWidthMm;
    if (candidate.shapeIndex < library.shapes.size()) {
      core.standardLeg = library.shapes[candidate.shapeIndex].centreLeg;
      core.standardBobbin = library.shapes[candidate.shapeIndex].bobbinWindow;
      core.standardAminMm2 = library.shapes[candidate.shapeIndex].effective.aminMm2;
    }
    core.residualGapKnown = false;
    core.approximate = candidate.approximate;
    core.listShape = ListShowing(core.catalogueName);
    cores.push_back(std::move(core));
  }
  return cores;
}

bool CoreFilter::Accepts(const AdvisedCore& core) const {
  if (catalogueOnly && core.source != CoreSource::kCatalogue) return false;
  if (!families.empty()) {
    bool found = false;
    for (const std::string& family : families) found = found || SameIgnoringAsciiCase(family, core.family);
    if (!found) return false;
  }
  if (!materials.empty()) {
    bool found = false;
    for (const std::string& material : materials) found = found || SameIgnoringAsciiCase(material, core.material);
    if (!found) return false;
  }
  return true;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(',', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(begin, end - begin);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) items.emplace_back(item);
    begin = end + 1;
  }
  return items;
}

}  // namespace quandel::advise
