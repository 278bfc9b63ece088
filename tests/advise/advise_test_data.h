// What the adviser's tests share: the shipped shape data and catalogue, the default design as the main
// window reads it from a fresh design sheet, and finding a core by name and source.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "advise/advised_core.h"
#include "calc/calculation.h"
#include "calc/design_sheet.h"
#include "shapes/shape_data_files.h"

namespace quandel::advise::testing {

inline const shapes::ShapeLibrary& ShippedLibrary() {
  static const shapes::LoadedShapes loaded = [] {
    std::string error;
    std::optional<shapes::LoadedShapes> data =
        shapes::LoadShapes(std::string(QUANDEL_SOURCE_DIR) + "/res/shapes/" + shapes::kShapesFileName, error);
    if (!data) std::abort();
    return std::move(*data);
  }();
  return loaded.library;
}

inline const std::string& ShippedCatalogue() {
  static const std::string text = [] {
    std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return text;
}

// The shipped catalogue's cores, then every standard candidate.
inline const std::vector<AdvisedCore>& AllCores() {
  static const std::vector<AdvisedCore> cores = [] {
    std::vector<AdvisedCore> all = CatalogueCores(ShippedCatalogue(), &ShippedLibrary());
    for (AdvisedCore& core : StandardCores(ShippedLibrary())) all.push_back(std::move(core));
    return all;
  }();
  return cores;
}

inline const AdvisedCore& FindCore(const std::string& name, CoreSource source) {
  for (const AdvisedCore& core : AllCores())
    if (core.name == name && core.source == source) return core;
  std::abort();
}

// The default design: the inputs a fresh design sheet gives (step-up 10.8..14.4 V to 19 V 6.8 A, 100 kHz,
// ripple 200 %, Rds(on) 0.008 Ohm, J 5 A/mm2, wire 0.63 mm).
inline DesignInputs DefaultDesign() {
  DesignSheet sheet;
  return ReadDesignInputs(sheet);
}

}  // namespace quandel::advise::testing
