// The core loss at one operating point, from that point's own flux waveform (B(t) = L i(t) / (N Ae)):
//   - with a loss model fitted to measurements for the material (calc/fitted_loss.h): the iGSE of the
//     piecewise-linear flux (Venkatachalam et al., 2002) - CCM a triangle rising for D T and falling for
//     (1 - D) T, DCM a triangle rising for D1 T and falling for D2 T with a flat rest - at the core's
//     temperature (clamped to the model's measured range) and with the DC bias field the mean flux sets in
//     the ferrite, H = Bdc / (mu0 mu_i);
//   - otherwise, or where the point lies outside the fitted model's range (frequency, flux amplitude, DC
//     bias, segments shorter than its shortest duty), the material's loss table at the flux amplitude
//     dB / 2 and the frequency, as the main calculation reads it (calc/loss_model.h; not from measurements,
//     no temperature).
// The table's figure is always given beside the loss, for comparison.
// Units: W, T, degC, kHz, mm2, cm3.
#pragma once

#include <optional>

#include "analysis/operating_point.h"
#include "calc/fitted_loss.h"
#include "calc/materials.h"

namespace quandel::analysis {

enum class CoreLossModel { kFitted, kTable };

// The fitted model's source, shown with its figures.
inline constexpr const char* kFittedLossSourceName =
    "iGSE, Venkatachalam et al., 2002; MagNet, Princeton/Dartmouth, CC BY 4.0";

// The fitted model's figure and the table's are shown side by side when they differ by more than this share.
inline constexpr double kCoreLossModelsDifferShare = 0.20;

// The core, as the loss needs it.
struct CoreLossCore {
  const FittedLossModel* fitted = nullptr;  // the material's measured-loss model; null: none
  Material material = Material::kUnknown;   // for its loss table
  double freqKHz = 0;
  double turns = 0;
  double aeMm2 = 0;
  double veCm3 = 0;
  double permeability = 0;  // of the ferrite, for the DC bias field
};

// The core of `material`: its fitted model when it has one; the permeability the row's when not given.
CoreLossCore CoreLossCoreOf(Material material, double freqKHz, double turns, double aeMm2, double veCm3,
                            double permeability);

struct CoreLossFigure {
  CoreLossModel model = CoreLossModel::kTable;
  double lossW = 0;
  std::optional<double> modelTemperatureC;  // the temperature the fitted model was evaluated at
  bool temperatureClamped = false;          // the core's temperature lay outside the model's range
  bool fittedOutOfRange = false;            // a fitted model exists, but not for this point: the table is used
  std::optional<double> tableLossW;         // the table's figure at this point
  std::optional<double> fluxSwingT;         // peak to peak
  std::optional<double> dcBiasAPerM;        // the ferrite's mean field
  // Whether the fitted figure and the table's differ by more than kCoreLossModelsDifferShare.
  bool ModelsDiffer() const;
};

// The core loss at `point` with the core at `temperatureC`; empty when neither model gives a figure.
std::optional<CoreLossFigure> CoreLossAt(const CoreLossCore& core, const OperatingPoint& point, double temperatureC);

}  // namespace quandel::analysis
