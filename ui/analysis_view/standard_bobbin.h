// The winding of a catalogue core that is a standard shape (shapes/core_match.h) is laid out on its
// standard bobbin: the analysis takes the shape's centre leg and the bobbin's winding height and width, else
// the window the catalogue's An implies. The window and quandel-calc both analyse so.
//
// The shape data are read once, on first use, from beside the program or where it is installed
// (shapes/shape_data_files.h); without them every core keeps the catalogue's window.
#pragma once

#include <string_view>

#include "analysis/analysis.h"
#include "shapes/shape_library.h"

namespace quandel {

// The standard shapes, read on first use; nullptr when the data cannot be found or read.
const shapes::ShapeLibrary* StandardShapes();

// The centre leg of `shape`, its bobbin's winding height and width (when it has a standard bobbin) and the
// shape's name into `input`.
void ApplyStandardShape(const shapes::StandardShape& shape, analysis::AnalysisInput& input);

// Applies the standard shape the core named `coreName` (code page 1251 or ASCII) is, when it is one, in
// `library` (null: the shapes read beside the program, read only for a name that could match); true when it
// did. The name itself goes into `input` (UTF-8) either way, for the bill of materials.
bool ApplyStandardBobbin(std::string_view coreName, analysis::AnalysisInput& input,
                         const shapes::ShapeLibrary* library = nullptr);

}  // namespace quandel
