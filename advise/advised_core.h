// The cores the adviser ranks: every core the user's catalogue lists and every standard candidate (a
// standard shape with N27, N87 or PC40, shapes/candidates.h). Each carries the data texts the main window
// would hold for it and the numbers read from those texts exactly as the main window reads them, so that
// a core taken into the main window calculates the very design the adviser calculated.
//
// Texts: `name`, `material` and `family` are UTF-8 for showing; `catalogueName` is the name's bytes in code
// page 1251, as the catalogue and the main window's list hold it (plain ASCII for a standard candidate);
// the data texts are ASCII.
//
// A catalogue core and a standard candidate of the same name are two distinct cores (their data differ:
// the catalogue's figures are the maker's, the candidate's are computed, and a candidate has no residual
// gap); `source` says which one a row is.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/materials.h"
#include "shapes/centre_leg.h"
#include "shapes/shape_library.h"
#include "shapes/winding_window.h"

namespace quandel::advise {

enum class CoreSource { kCatalogue, kStandard };

struct AdvisedCore {
  CoreSource source = CoreSource::kCatalogue;
  std::string name;           // UTF-8: "ETD 29/16/10 N87"
  std::string catalogueName;  // code page 1251
  std::string family;         // "ETD", "EI", "RM": the standard shape's family, else the name's first word
  Material materialId = Material::kUnknown;  // calc/materials.h
  std::string material;       // UTF-8: "N87"
  unsigned materialRows = 0;  // the material text's rows, as the calculation reads the material field
  // The data as the main window's fields hold them (Ae, An mm2; le mm; Ve cm3; mu), and as it reads them.
  std::string aeText, anText, leText, veText, muText;
  double aeMm2 = 0, anMm2 = 0, leMm = 0, veCm3 = 0, mu = 0;
  // The centre leg's width for the practical gap limit: from the standard shape of the core's name, else
  // estimated as the side of a square leg of area Ae (a round leg of that area is 13 % wider, so the
  // estimate errs towards a smaller permitted gap).
  std::optional<double> centreLegWidthMm;
  bool centreLegEstimated = false;
  // A core that is a standard shape (a standard candidate, or a catalogue core whose name and Ae match
  // one, shapes/core_match.h): its centre leg and standard bobbin, on which the winding is laid out
  // (standard_winding.h). Empty for any other core.
  std::optional<shapes::CentreLeg> standardLeg;
  std::optional<shapes::WindingWindow> standardBobbin;
  std::optional<double> standardAminMm2;  // its narrowest section (IEC 60205), for the saturation check
  // A standard candidate's mu is its material's initial permeability: the residual gap of a real set of
  // halves is not known and taken as zero.
  bool residualGapKnown = true;
  bool approximate = false;  // a standard shape with a dimension known by one limit, or filled in
  // The main window's shape (design sheet m_nShape) whose list shows the name; -1 when no list does
  // (names beginning "EF", "EC", "EQ", "EP": the E list skips them and the other shapes' list too).
  int listShape = -1;
  // A standard candidate: the name typed when it is added to the catalogue ("ETD 29/16/10"; the main
  // window appends the material).
  std::string shapeName;
};

// Which of the main window's lists shows a catalogue entry named `name` (code page 1251): the first shape
// 0..4 whose list scan finds it; -1 for none.
int ListShowing(std::string_view name);

// Every core the five lists of the catalogue text show, each name once, in the order of the shapes and
// then of the text. Ae, An, le, Ve and mu are the entry's values as the main window reads them; the
// material is the one the main window selects for the name (N87 when the name names none). With a
// library, a core whose name less its material is a standard shape's catalogue name takes that shape's
// family and centre leg. The text is read in one pass (catalogue/catalogue_pass.h), so the time grows with
// the catalogue's size, not its square. When `cancel` is set the reading stops soon and gives no cores.
std::vector<AdvisedCore> CatalogueCores(std::string_view catalogue, const shapes::ShapeLibrary* library,
                                        const std::atomic<bool>* cancel = nullptr);

// Every standard candidate, its data written as the main window's addition by dimensions writes them (Ae
// and An to 0.01 mm2, le to 0.1 mm, Ve to 0.001 cm3) and mu as a whole number.
std::vector<AdvisedCore> StandardCores(const shapes::ShapeLibrary& library);

// Which cores take part. Empty lists take every family or material; family names compare ignoring the case
// of Latin letters ("etd" takes "ETD"), materials by their names ("N87").
struct CoreFilter {
  std::vector<std::string> families;
  std::vector<std::string> materials;
  bool catalogueOnly = false;

  bool Accepts(const AdvisedCore& core) const;
};

// "e,etd,rm" -> {"e", "etd", "rm"}: the items between commas, spaces trimmed, empty items dropped.
std::vector<std::string> SplitList(std::string_view text);

}  // namespace quandel::advise
