// AC resistance of a layered winding of round wire by Dowell's method with the porosity factor
// (P. L. Dowell, "Effects of eddy currents in transformer windings", Proc. IEE 113(8), 1966; round wire
// and porosity as in R. W. Erickson, D. Maksimovic, "Fundamentals of Power Electronics", 3rd ed.,
// Springer 2020, section 10.4).
//
// Each round wire of diameter d becomes a square conductor of equal area, side h = sqrt(pi/4) d; a layer
// of wires at pitch p becomes a foil of porosity eta = h / p, so that
//   phi = sqrt(eta) h / delta = (pi/4)^(3/4) (d / delta) sqrt(d / p).
// For M layers carrying the same current, the MMF rising layer by layer as in an inductor,
//   F_R = Rac / Rdc = phi [G1 + (2/3)(M^2 - 1)(G1 - 2 G2)],
//   G1 = (sinh 2phi + sin 2phi) / (cosh 2phi - cos 2phi),
//   G2 = (sinh phi cos phi + cosh phi sin phi) / (cosh 2phi - cos 2phi).
// Harmonic j of the current sees phi_j = sqrt(j) phi_1 (the skin depth goes as 1 / sqrt(f)).
// Valid for a one-dimensional field: layers filling the winding height, no fringing field of the gap,
// equal current in parallel strands.
#pragma once

namespace quandel::analysis {

// phi of round wire of `wireDiameterMm` at pitch `pitchMm` with skin depth `skinDepthMm`.
double DowellPhi(double wireDiameterMm, double skinDepthMm, double pitchMm);

// F_R = Rac / Rdc of `layers` layers at `phi`; 1 for phi <= 0. Computed without overflow for any finite
// phi (the hyperbolic terms are scaled by exp(-2 phi) above phi = 1) and without cancellation near 0
// (cosh 2phi - cos 2phi is written as 2 (sinh^2 phi + sin^2 phi)).
double DowellFactor(double phi, double layers);

}  // namespace quandel::analysis
