// The winding window of a standard shape: from its standard bobbin where one exists, else from the
// core's own window dimensions. Lengths in mm.
//
// Core window (after OpenMagnetics MKF CorePiece.cpp and Core.cpp, commit d424c32e, 2026): width (E − F)/2 and height 2D for every family with a centre leg, so the area
// of one side is (E − F)·D, the catalogue's geometric window; U and UR: width E (the U's span between
// its legs), height 2D.
//
// Bobbin window (after OpenMagnetics MKF Bobbin.cpp, commit d424c32e), chosen by the letters the
// record holds (not by its family: some EI bobbins are filed under ETD):
//   e, f, s1, s2, l2    (e − f − 2·s1)/2 × (l2 − 2·s2)       E, ER, EI
//   e, f1, S1, S2, d    (e − f1 − 2·S1)/2 × (d − 2·S2)       EFD
//   D1, D2, H2, H4, H5  (D1 − D2)/2 × (H2 − H4 − H5)         RM
//   D1, D2, H1, H2      (D1 − D2)/2 × H2                     PQ, EC
//   d1, d2, h1, h2      (d1 − d2)/2 × h2                     ETD
//   d1, d2, h, s1, s2   (d1 − d2)/2 × (h − s1 − s2)          PM
//   d1, d2, h, s        (d1 − d2)/2 × (h − 2·s)              EP
// e, D1, d1 are the outer limit of the winding space, f, f1, D2, d2 the outside of the tube, s1, S1 its
// wall, s2, S2, H4, H5, s flanges, l2, d, H2, h2, h the length between or over the flanges.
// The tube's outline, on which the first layer lies (the mean turn length runs over it): D2 or d2 across a
// round tube; f + 2·s1 (E, ER) or f1 + 2·S1 (EFD) across the window and, where the record gives the hole's
// other side (c, f3), that side + 2·s1 along the leg.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shapes/shape_family.h"
#include "shapes/shape_records.h"

namespace quandel::shapes {

struct WindingWindow {
  double widthMm;
  double heightMm;
  double areaMm2;      // width × height: one side of the winding
  std::string bobbin;  // the bobbin's name, empty for the core's own window
  // A bobbin's tube outside, across the window width (a round tube's diameter) and along the leg; empty for
  // the core's own window or where the record does not give it.
  std::optional<double> tubeWidthMm;
  std::optional<double> tubeDepthMm;
};

// The core's own window; spanMm is the U's span between its legs where known from a leg width (else E).
WindingWindow CoreWindow(Family family, const DimensionTable& dimensions, std::optional<double> spanMm);

// A bobbin's window by the formula its letters select; nullopt when no formula fits or the result is not
// a finite positive width and height.
std::optional<WindingWindow> BobbinWindow(const BobbinRecord& bobbin);

// The first bobbin (in file order) made for `shapeName` whose window fits inside the core's window
// (no more than 1 % wider or higher: bobbin limits are the winding space's bounds); nullopt when none.
std::optional<WindingWindow> StandardBobbinWindow(const std::string& shapeName, const WindingWindow& coreWindow,
                                                  const std::vector<BobbinRecord>& bobbins);

}  // namespace quandel::shapes
