// The converter's operating point at both ends of the supply range: duty cycles from the volt-second
// balance of the ideal boost or buck stage with the switch drop (fixed, or input current times Rds(on))
// and the diode drop, iterated to a fixed point; the minimum inductance from the permitted ripple; the
// currents at a given inductance; the output capacitor's RMS current.
// The figures are those of OperatingPoint (calc/converter.h).
#pragma once

#include "calc/design_results.h"

namespace quandel {

enum class DutyCycleCheck { kOk, kOutputTooLow, kOutputTooHigh };

// Up to 20 rounds of: switch drop from the input current, duty cycles, checks, input currents. It stops
// early once a round reproduces its starting currents bit for bit: every later round would repeat it.
// Starts from the currents already in `op` (zero in a fresh one). `converged` tells whether it stopped so.
DutyCycleCheck SolveDutyCycles(const DesignInputs& in, OperatingPoint& op, bool& converged);

// Volt-seconds of the on-time at both ends, the minimum inductance for the permitted ripple (whichever end
// governs) and the design peak current with the end it belongs to.
void DesignInductance(const DesignInputs& in, double ripplePercent, OperatingPoint& op);

// Ripple, peak, valley and RMS currents at `inductanceUH`, the capacitor's RMS current, the ripples in %.
void CurrentsAtInductance(const DesignInputs& in, double inductanceUH, OperatingPoint& op);

bool IsStepDown(const DesignInputs& in);

}  // namespace quandel
