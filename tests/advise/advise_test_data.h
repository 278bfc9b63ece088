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

// Two designs as a new user types them into a fresh sheet (Rds(on) 0.008 Ohm, diode 0.6 V, J 5 A/mm2, wire
// 0.63 mm as the sheet has them), both asking for a 30 % ripple: a 12 V -> 5 V, 3 A, 200 kHz buck and a
// 9 ... 16 V -> 24 V, 2 A, 100 kHz boost.
inline DesignInputs Buck12To5Ripple30() {
  DesignInputs in = DefaultDesign();
  in.topology = Topology::kStepDown;
  in.vinMin = in.vinMax = 12;
  in.vout = 5;
  in.iout = 3;
  in.freqKHz = 200;
  in.ripplePercent = 30;
  return in;
}

inline DesignInputs Boost9To16To24Ripple30() {
  DesignInputs in = DefaultDesign();
  in.topology = Topology::kStepUp;
  in.vinMin = 9;
  in.vinMax = 16;
  in.vout = 24;
  in.iout = 2;
  in.freqKHz = 100;
  in.ripplePercent = 30;
  return in;
}

}  // namespace quandel::advise::testing
