// quandel-calc --shapes: lists the standard core shapes with their computed effective parameters
// (IEC 60205), winding window, centre leg and family, as a table or as one JSON object.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/command.h"

namespace quandel {

// Finds the shape data (`dataFile` when given, else beside the program or installed), prints the list to
// `out` and problems to `err`. Returns the exit status: 0 listed, 2 the data could not be read.
int RunShapesCommand(bool json, const std::string& dataFile, std::ostream& out, std::ostream& err);

}  // namespace quandel
