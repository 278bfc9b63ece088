// Magnetic data of a core derived from the dimensions on its drawing.
//
// The formulas are the program's own approximations for two mating halves:
// the flux path runs through the centre leg, half-way across the outer legs
// and through the backs; the winding window is taken as 80 % of the
// geometric window. They are evaluated in double precision in a fixed order
// of operations, so that the printed results are the same on every machine.
#pragma once

namespace quandel {

// Dimensions of one core, in mm (letters as on the core drawings).
struct CoreDimensions {
  double a;     // A: overall width, across the outer legs
  double b;     // B: span between the inner faces of the outer legs
  double c;     // C: depth of the core
  double d;     // D: width of the centre leg (its diameter for ER and ETD)
  double bigH;  // H: height of one E half, back and legs together
  double lowH;  // h: height of the legs, from the inner face of the back
  double i;     // I: thickness of the I plate (EI only)
};

struct CoreGeometry {
  double aeMm2;  // effective magnetic cross-section
  double anMm2;  // winding window area
  double leMm;   // effective magnetic path length
  double veCm3;  // effective core volume
};

// Ae, An, le and Ve for the shapes 0 E, 1 EI, 2 ER and 3 ETD. No range checks:
// odd dimensions (B smaller than D, say) give negative results as computed.
// Any other shape gives NaN in all four.
CoreGeometry CoreGeometryFromDimensions(int shape, const CoreDimensions& dimensions);

// Whether `shape` needs the dimension `letter` ('A', 'B', 'C', 'D', 'H' for
// the height of the half, 'h' for the height of the legs, 'I'). Shapes
// outside 0..3 need none; an unknown letter is never needed.
bool ShapeNeedsDimension(int shape, char letter);

}  // namespace quandel
