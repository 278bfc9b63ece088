// A SPICE model of the choke: a two-pin subcircuit `.subckt QUANDEL_CHOKE 1 2` that ngspice and LTspice
// both read (plain ASCII, elements and functions common to both: R, C, G, B with abs, exp, ln).
//
//   1 --RW-- 3 --+-- inductance between 3 and 2 --+-- 2
//                +------------ RCORE -------------+
//
// RW    the winding's DC resistance at the hot temperature (winding.h, copper.h); the AC part of the
//       copper loss is not in the model.
// RCORE the core loss at the design point as a resistor across the inductance: RCORE = Vrms^2 / Pcore, Vrms
//       the RMS voltage across the inductance at the supply end with the larger swing and Pcore that end's own
//       core loss (core_loss.h); right at that point only (a resistor's loss follows V^2, a ferrite's does not).
// The inductance is flux-controlled: the winding's flux linkage lambda (V us) is the integral of its
// voltage (Faraday's law), kept on a 1 uF capacitor charged by 1 A per volt (a 1 GOhm leak gives it a DC
// solution; its time constant is 1000 s), and the current is a function of lambda:
//   i(lambda) = lambda / L + (1 / Lsat - 1 / L) (w s((lambda - ls) / w) - w s((-lambda - ls) / w)),
//   s(x) = ln(1 + e^x), written (x + |x|) / 2 + ln(1 + e^-|x|) so that it never overflows.
// This is the two-slope saturation characteristic of the core (R. W. Erickson, D. Maksimovic,
// "Fundamentals of Power Electronics", 3rd ed., Springer 2020, ch. 10: B-H taken as a line of slope mu up to
// Bsat and of slope mu0 above it), with its corner rounded by the softplus function s (C. Dugas, Y. Bengio
// et al., "Incorporating second-order functional knowledge for better option pricing", Advances in Neural
// Information Processing Systems 13, 2001), over a width w of 1 % of the saturation flux linkage:
//   L     = AL N^2, the design's inductance, below saturation;
//   ls    = Bsat(hot) N Ae = L Isat(hot), the flux linkage at which the core saturates;
//   Lsat  = mu0 N^2 Ae / le, the winding with the ferrite at the permeability of air, above it.
// The flux-versus-current curve is the inverse of i(lambda): smooth and rising; its slope is L within 0.5 %
// up to 0.9 Isat(hot), has fallen to about half at 0.96 Isat(hot) and is close to Lsat from about 1.1 Isat(hot)
// on (with L / Lsat = 110, as for the default design). Without Bsat data the inductance is linear.
// Units in the file: ohm, farad, V us for the flux linkage, uH in the expression, A.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace quandel::analysis {

// The knee's width, as a share of the saturation flux linkage.
inline constexpr double kSpiceKneeShare = 0.01;
// The flux integrator: 1 uF (so 1 V is 1 V us) with a 1 GOhm leak.
inline constexpr double kSpiceIntegratorFarad = 1e-6;
inline constexpr double kSpiceIntegratorLeakOhm = 1e9;

struct SpiceChokeInput {
  std::string designName;  // any bytes: shown as ASCII, others become '?'
  std::string date;        // as it should appear, e.g. "2026-05-01"
  std::string writer;      // the program that writes it, e.g. "quandel-calc 3.2.0"
  std::string converter;   // one line on the converter, e.g. "step-up 10.8...14.4 V -> 19 V, 6.8 A, 100 kHz"
  double inductanceUH = 0;  // L = AL N^2
  double alNH = 0;
  double turns = 0;
  double aeMm2 = 0;
  double leMm = 0;
  std::optional<double> saturationFluxT;  // Bsat at the hot temperature
  std::optional<double> hotTemperatureC;
  std::optional<double> windingResistanceOhm;  // DC, at the hot temperature
  std::optional<double> coreLossW;
  std::optional<double> coreVoltageRmsV;       // RMS voltage across the inductance where the loss is found
  std::vector<std::string> assumptions;        // one comment line each
};

// The figures of an analysed design (its input and result) for the model; the name, date, writer and
// converter line are the caller's.
SpiceChokeInput SpiceInputOf(const AnalysisInput& input, const AnalysisResult& result);

// The derived figures of the model.
struct SpiceChokeFigures {
  double inductanceUH = 0;
  std::optional<double> saturationCurrentA;     // Isat(hot) = ls / L
  std::optional<double> saturationLinkageVUs;   // ls
  std::optional<double> saturatedInductanceUH;  // Lsat, when below L
  std::optional<double> kneeWidthVUs;
  std::optional<double> windingResistanceOhm;
  std::optional<double> coreResistanceOhm;
};

// Why there is no model to write.
enum class SpiceProblem { kNone, kNoInductance };

// The figures, or nullopt (with `problem`) when there is no inductance to model: L, N, AL not finite and
// positive.
std::optional<SpiceChokeFigures> SpiceFiguresOf(const SpiceChokeInput& input, SpiceProblem& problem);

// The current (A) of the model's inductance at the flux linkage `linkageVUs`: the law written into the
// file, for checking it.
double SpiceInductorCurrentA(const SpiceChokeFigures& figures, double linkageVUs);

// The subcircuit's text, lines ending in "\n"; nullopt (with `problem`) as SpiceFiguresOf.
std::optional<std::string> WriteSpiceModel(const SpiceChokeInput& input, SpiceProblem& problem);

}  // namespace quandel::analysis
