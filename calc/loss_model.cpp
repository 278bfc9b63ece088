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

double LimitFluxAmplitude(const TableLossModel& data, double freqKHz, double targetPv) {
  if (std::isnan(freqKHz) || data.table == nullptr) return std::numeric_limits<double>::quiet_NaN();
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

double LossDensity(const TableLossModel& data, double freqKHz, double bT) {
  if (std::isnan(freqKHz) || std::isnan(bT) || data.table == nullptr) return std::numeric_limits<double>::quiet_NaN();
  const double flux = std::fabs(bT);
  if (flux == 0.0) return 0.0;
  const double f = ModelFreqKHz(freqKHz);

  const int row = BandOf(flux, kFluxBandBaseT, kFluxRows - 2);
  const RowLosses losses(*data.table, f);
  const double lowerLoss = losses.At(row);
  const double upperLoss = losses.At(row + 1);
  const double beta = Log2(upperLoss / lowerLoss);
  return lowerLoss * std::pow(flux / RowFluxT(row), beta);
}

}  // namespace quandel
