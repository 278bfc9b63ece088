#include "shapes/candidates.h"

#include <set>
#include <string_view>

#include "calc/materials.h"

namespace quandel::shapes {

CandidatePolicy CandidatePolicyFor(const StandardShape& shape) {
  // Each refusal rests on a published figure the computed one misses by more than 3 % (the rows of
  // tests/shapes/test_published_figures.cpp, where the figures and their sources are listed).
  switch (shape.family) {
    case Family::kP:
      return {false, "pot cores: the IEC 60205 list misses the makers' P 22/13 and P 30/19 (Ae +5 %, Ve +10 %)"};
    case Family::kPm:
      return {false, "PM cores: the IEC 60205 list misses the maker's PM 87/70 (le +10 %, Ve +9 %)"};
    case Family::kEq:
      return {false, "EQ cores: the IEC 60205 list misses the published EQ 30/8 (le +3.4 %, Ve +3.2 %)"};
    case Family::kEp:
      return {false, "EP cores: the IEC 60205 list misses the published EP 7 (Ae +5.6 %, Ve +4.4 %)"};
    case Family::kUr:
      return {false, "UR cores: three of four published figures are missed (Ae +3.5 % to +12 %)"};
    case Family::kRm:
      if (shape.subtype == "2")
        return {false, "RM type 2 (RM 7, RM 6): the data lacks the outer legs' dimension b; RM 7 le +4.6 %"};
      break;
    case Family::kE:
    case Family::kEtd:
    case Family::kEr:
    case Family::kEc:
    case Family::kEfd:
    case Family::kPq:
    case Family::kU:
      break;
  }
  if (shape.family == Family::kEr && shape.name == "ER 54/18/18")
    return {false, "the data's centre leg (F = 18.3 mm, Amin 263 mm²) disagrees with the maker's Amin of 252 mm²"};
  // A dimension known by one limit only: PQ 107/87 (E and G minimum-only) misses Ae by 5 %, U 26/22/16
  // (E minimum-only) by 5.5 %. RM records give the slot width G as a minimum only, yet meet the makers'
  // RM 8 and RM 10 figures, so RM's G is let pass.
  for (const std::string& letter : shape.oneLimitLetters)
    if (!(shape.family == Family::kRm && letter == "G")) return {false, "a dimension is known by one limit only"};
  return {true, ""};
}

const std::vector<Material>& CandidateMaterials() {
  static const std::vector<Material> kMaterials = [] {
    std::vector<Material> materials;
    for (const Material material : Materials())
      if (MaterialRow(material).standardShapes) materials.push_back(material);
    return materials;
  }();
  return kMaterials;
}

std::string CatalogueShapeName(const StandardShape& shape) {
  const std::string prefix = std::string(FamilyName(shape.family)) + " ";
  if (shape.name.compare(0, prefix.size(), prefix) == 0) return shape.name;
  return prefix + shape.name;
}

std::vector<CandidateCore> StandardCandidates(const ShapeLibrary& library) {
  std::vector<CandidateCore> candidates;
  std::set<std::string, std::less<>> seen;
  for (size_t index = 0; index < library.shapes.size(); ++index) {
    const StandardShape& shape = library.shapes[index];
    if (!CandidatePolicyFor(shape).offered) continue;
    const std::string shapeName = CatalogueShapeName(shape);
    if (!seen.insert(shapeName).second) continue;
    for (const Material id : CandidateMaterials()) {
      const FerriteRow& material = MaterialRow(id);
      CandidateCore core;
      core.shapeName = shapeName;
      core.material = material.token;
      core.name = shapeName + " " + core.material;
      core.family = shape.family;
      core.materialId = id;
      core.mu = material.initialPermeability;
      core.aeMm2 = shape.effective.aeMm2;
      core.anMm2 = kWindowShare * shape.Window().areaMm2;
      core.leMm = shape.effective.leMm;
      core.veCm3 = shape.effective.veMm3 / kMm3PerCm3;
      core.aminMm2 = shape.effective.aminMm2;
      core.centreLegWidthMm = shape.centreLeg.widthMm;
      core.shapeIndex = index;
      core.approximate = shape.Approximate();
      candidates.push_back(std::move(core));
    }
  }
  return candidates;
}

}  // namespace quandel::shapes
