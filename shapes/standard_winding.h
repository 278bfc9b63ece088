// A core that is a standard shape is wound on that shape's centre leg and standard bobbin: the analysis
// takes the leg's width and depth (or its diameter) for the mean turn length, and the bobbin's winding
// height and width for the layers and the build; without a bobbin the window the catalogue's An implies
// stays. The main window's analysis, its report, quandel-calc and the adviser all lay the winding out so,
// so that a core ranks with the figures the analysis window shows once it is taken. The shape's narrowest
// section Amin (IEC 60205) goes with it: the analysis checks saturation there.
#pragma once

#include <optional>

#include "analysis/analysis.h"
#include "shapes/centre_leg.h"
#include "shapes/winding_window.h"

namespace quandel::shapes {

void ApplyStandardWinding(const CentreLeg& leg, const std::optional<WindingWindow>& bobbin,
                          std::optional<double> aminMm2, analysis::AnalysisInput& input);

}  // namespace quandel::shapes
