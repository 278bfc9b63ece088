#include "calc/loss_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quandel {
namespace {

constexpr int kFluxRows = 4;       // 0.05, 0.1, 0.2, 0.4 T
constexpr int kFreqColumns = 5;    // 25, 50, 100, 200, 400 kHz

// Row i belongs to B = 0.05 x 2^i T.
constexpr double kLowestTableFluxT = 0.05;

// Band divisors a hair below the lowest column and row, so that a frequency or flux exactly
// on a table column or row falls into the band that begins there.
constexpr double kFreqBandBaseKHz = 24.999999999999;
constexpr double kFluxBandBaseT = 0.049999999999999;

using LossTable = double[kFluxRows][kFreqColumns];  // mW/cm3, [flux row][frequency column]

// Manufacturers' loss curves read at the table's points. The 0.4 T row of the domestic
// material (and N27, which shares its table) repeats the 0.2 T values at 200 and 400 kHz.
constexpr LossTable kRussiaTable = {
    {5.66, 13.31, 33.15, 78, 266.4},
    {31.5, 74, 186.4, 480, 1360.8},
    {149.7, 356, 885, 2311, 8039.5},
    {578.2, 1408.8, 3540, 2311, 8039.5},
};
constexpr LossTable kN87Table = {
    {2.2, 7.22, 16.48, 35, 143.8},
    {14, 40, 93.97, 205, 1001.5},
    {94.57, 213.44, 525.6, 1310, 4605.4},
    {405.5, 1000.1, 2700, 6730, 23658},
};
constexpr LossTable kPC40Table = {
    {2.2, 5, 12.3, 33.1, 117.5},
    {12.9, 28.2, 70.8, 200, 700},
    {74.2, 158.5, 407.4, 1175, 4000},
    {436.5, 900, 2399, 7080, 22400},
};

struct MaterialData {
  const LossTable* table;
  // Limit mode uses flux rows 2 and 3 below the first edge, rows 1 and 2 below the second,
  // rows 0 and 1 above it (kHz).
  double firstRowEdgeKHz;
  double secondRowEdgeKHz;
  double fluxCapT;  // highest flux-density amplitude limit mode gives
};

const MaterialData& DataOf(Ferrite material) {
  static const MaterialData kRussia{&kRussiaTable, 50.0, 120.0, 0.2};
  static const MaterialData kN27{&kRussiaTable, 50.0, 120.0, 0.3};
  static const MaterialData kN87{&kN87Table, 100.0, 200.0, 0.3};
  static const MaterialData kPC40{&kPC40Table, 100.0, 200.0, 0.3};
  switch (material) {
    case Ferrite::Russia: return kRussia;
    case Ferrite::N27: return kN27;
    case Ferrite::N87: return kN87;
    case Ferrite::PC40: return kPC40;
  }
  return kRussia;
}

double Log2(double x) { return std::log(x) / std::log(2.0); }

// Integer part of log2(x / base), limited to 0..highest. Worked out in doubles so that an
// infinite or NaN logarithm never reaches an integer conversion: a NaN or -inf logarithm
// (x of 0 or below) gives band 0, +inf the highest band.
int BandOf(double x, double base, int highest) {
  const double band = std::trunc(Log2(x / base));
  if (!(band > 0.0)) return 0;
  if (band >= highest) return highest;
  return static_cast<int>(band);
}

// The frequency as the model uses it: the tables start at 25 kHz.
double ModelFreqKHz(double freqKHz) {
  return freqKHz < kLowestTableFreqKHz ? kLowestTableFreqKHz : freqKHz;
}

// Loss density of each flux row at one frequency, by the power law between the two
// frequency columns around it: L = T[Q] x r^a, a = log2(T[Q+1] / T[Q]), r = f / f_Q.
class RowLosses {
 public:
  RowLosses(const LossTable& table, double freqKHz)
      : table_(table), band_(BandOf(freqKHz, kFreqBandBaseKHz, kFreqColumns - 2)) {
    ratio_ = freqKHz / (kLowestTableFreqKHz * std::pow(2.0, band_));
  }

  double At(int row) const {
    const double lower = table_[row][band_];
    const double exponent = Log2(table_[row][band_ + 1] / lower);
    return lower * std::pow(ratio_, exponent);
  }

 private:
  const LossTable& table_;
  int band_;
  double ratio_ = 1.0;
};

double RowFluxT(int row) { return kLowestTableFluxT * std::pow(2.0, row); }

}  // namespace

double LimitFluxAmplitude(Ferrite material, double freqKHz, double targetPv) {
  if (std::isnan(freqKHz)) return std::numeric_limits<double>::quiet_NaN();
  const MaterialData& data = DataOf(material);
  const double f = ModelFreqKHz(freqKHz);

  const int row = f < data.firstRowEdgeKHz ? 2 : f < data.secondRowEdgeKHz ? 1 : 0;
  const RowLosses losses(*data.table, f);
  const double lowerLoss = losses.At(row);
  const double upperLoss = losses.At(row + 1);
  // Loss density goes as B^beta between the two rows; solve it for targetPv.
  const double beta = Log2(upperLoss / lowerLoss);
  const double b = RowFluxT(row) * std::pow(targetPv / lowerLoss, 1.0 / beta);
  return b > data.fluxCapT ? data.fluxCapT : b;
}

double LossDensity(Ferrite material, double freqKHz, double bT) {
  if (std::isnan(freqKHz) || std::isnan(bT)) return std::numeric_limits<double>::quiet_NaN();
  const double flux = std::fabs(bT);
  if (flux == 0.0) return 0.0;
  const MaterialData& data = DataOf(material);
  const double f = ModelFreqKHz(freqKHz);

  const int row = BandOf(flux, kFluxBandBaseT, kFluxRows - 2);
  const RowLosses losses(*data.table, f);
  const double lowerLoss = losses.At(row);
  const double upperLoss = losses.At(row + 1);
  const double beta = Log2(upperLoss / lowerLoss);
  return lowerLoss * std::pow(flux / RowFluxT(row), beta);
}

}  // namespace quandel
