// Candidate cores: a standard shape with a material, in the catalogue's terms, for the core adviser.
//
//   name  the shape's name as the catalogue writes it (family prefix, the shape's name) and the material:
//         "ETD 29/16/10 N87". Plain ASCII, so the same bytes in code page 1251.
//   mu    the material's initial permeability (calc/materials): the core's own residual air gap is not
//         known and taken as zero, which whoever shows a candidate must say.
//   An    0.8 × the winding window (the catalogue's convention), the window being the standard bobbin's
//         where one exists, else the core's.
//   Ae, le from IEC 60205; Ve in cm³ as the catalogue keeps it.
//
// Only shapes whose family's computed figures agree with the published ones within 3 % are offered, and
// not those whose data is known to be off (CandidatePolicyFor says which and why not); a shape whose name
// repeats an earlier one is offered once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/materials.h"
#include "shapes/shape_library.h"

namespace quandel::shapes {

// An = kWindowShare × the winding window.
inline constexpr double kWindowShare = 0.8;
inline constexpr double kMm3PerCm3 = 1000.0;

struct CandidateCore {
  std::string name;       // "ETD 29/16/10 N87"
  std::string shapeName;  // "ETD 29/16/10"
  Family family;
  Material materialId;   // calc/materials.h
  std::string material;  // its token, UTF-8: "N87"
  double mu;             // initial permeability of the material
  double aeMm2;
  double anMm2;
  double leMm;
  double veCm3;
  double aminMm2;
  double centreLegWidthMm;  // for the practical gap limit
  size_t shapeIndex;        // into ShapeLibrary::shapes
  bool approximate;         // see StandardShape::Approximate
};

struct CandidatePolicy {
  bool offered;
  const char* reason;  // why not, when not offered (UTF-8)
};

// Whether a computed shape may be offered as a candidate.
CandidatePolicy CandidatePolicyFor(const StandardShape& shape);

// The materials candidates are made of, in the table's order: those sold in the standard shapes (N27,
// N87, PC40).
const std::vector<Material>& CandidateMaterials();

// The catalogue's name of a shape: the family prefix and the shape's name ("RM 8"); the name as it is
// when it already begins with the prefix and a space.
std::string CatalogueShapeName(const StandardShape& shape);

// Every offered shape × every candidate material, in the library's order, materials innermost.
std::vector<CandidateCore> StandardCandidates(const ShapeLibrary& library);

}  // namespace quandel::shapes
