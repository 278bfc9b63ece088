// The design calculation as numbers: what it reads (DesignInputs), how a run ends, the notices it raises
// for the window to show, and every result (DesignResults). Units: V, A, kHz, us, uH, nH, mm, mm2, cm3,
// T, W, A/mm2. "Lo" belongs to the minimum supply voltage, "Hi" to the maximum.
#pragma once

#include <array>
#include <cstddef>

#include "calc/converter.h"
#include "calc/materials.h"

namespace quandel {

enum class CalculationEnd {
  kFrequencyCapped,  // stopped by the material step: the frequency was capped, the window is refreshed
  kVoltageError,     // stopped by an impossible output voltage: the window is not refreshed
  kCompleted,        // all results computed (warnings may have been raised)
};

// What a run tells the user, in the order it arises. The window owns the texts.
enum class NoticeKind {
  kFrequencyCapped,  // `material` names the material whose cap applied
  kOutputVoltageTooLow,
  kOutputVoltageTooHigh,
  kFluxAboveLimit,
  kFillAboveLimit,
};

struct Notice {
  NoticeKind kind = NoticeKind::kFluxAboveLimit;
  Material material = Material::kUnknown;
};

// A run raises at most two notices (the flux and the fill warnings); the list never allocates.
class NoticeList {
 public:
  static constexpr std::size_t kCapacity = 4;
  void Add(NoticeKind kind, Material material = Material::kUnknown) {
    if (count_ < kCapacity) items_[count_++] = Notice{kind, material};
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Notice& operator[](std::size_t i) const { return items_[i]; }
  const Notice* begin() const { return items_.data(); }
  const Notice* end() const { return items_.data() + count_; }

 private:
  std::array<Notice, kCapacity> items_{};
  std::size_t count_ = 0;
};

// The inputs of one run, as numbers.
struct DesignInputs {
  Topology topology = Topology::kStepUp;
  SwitchModel switchModel = SwitchModel::kChannelResistance;
  double vinMin = 0, vinMax = 0, vout = 0, iout = 0;
  double ripplePercent = 0;   // permitted peak-to-peak ripple, % of the mean inductor current
  double freqKHz = 0;
  double rdsOhm = 0, usatV = 0, vdiodeV = 0;
  double currentDensity = 0;  // A/mm2
  double wireDiameterMm = 0;
  double gapMm = 0;
  double aeMm2 = 0, anMm2 = 0, leMm = 0, veCm3 = 0;
  double mu = 0;              // catalogue permeability of the ungapped set (a whole number)
  unsigned materialRows = 0;  // the materials the material text names (MaterialBit, calc/materials.h)
  // The flux amplitude the loss model holds from the previous run: the flux limit falls back on it when
  // no known material is named.
  double previousFluxAmplitudeT = 0;
};

// Every result of one run. Which members hold values depends on the end: a capped run fills only the
// working permeability; a voltage error adds the flux limit and the first pass (mu_eff, AL, and the
// required gap and ripples of passes already completed); a completed run fills everything.
struct DesignResults {
  double permeability = 0;        // the ferrite's initial permeability where a material applies
  double residualGapMm = 0;       // the catalogue core's own gap implied by its permeability
  double ripplePercent = 0;       // the permitted ripple brought into 1..200 %
  bool rippleLimited = false;     // the typed ripple was outside 1..200 % and was replaced
  double fluxLimitT = 0;          // the peak flux density the design may reach
  double fluxAmplitudeLimitT = 0; // the loss model's amplitude at 300 mW/cm3
  // First design pass, at the typed gap.
  double effectivePermeability = 0;
  double inductanceFactorNH = 0;  // AL of the gapped core
  bool firstPassDone = false;
  // Last completed design pass.
  double gapRequiredMm = 0;
  double rippleLoPercent = 0, rippleHiPercent = 0;
  bool passTextsDone = false;
  OperatingPoint operatingPoint;  // at the inductance obtained
  // Inductor and winding.
  double turns = 0, inductanceUH = 0;
  double switchDropV = 0;          // the larger computed drop (written to the saturation field for Rds)
  double peakFluxT = 0;
  double fluxAmplitudeT = 0;       // half the peak-to-peak swing, handed to the loss model
  double lossDensity = 0;          // mW/cm3 (300 when no material is known)
  double coreLossW = 0;
  bool coreLossKnown = false;      // a known material gave the loss
  double skinDepthMm = 0;
  double strands = 0, currentDensityMax = 0, fill = 0;
  double strandsNeeded = 0;        // the strands before the count is made whole (calc/winding.h)
};

struct CalculationOutcome {
  CalculationEnd end = CalculationEnd::kCompleted;
  NoticeList notices;
  DesignResults results;
};

// The whole calculation on numbers alone.
CalculationOutcome CalculateDesign(const DesignInputs& inputs);

}  // namespace quandel
