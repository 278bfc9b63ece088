// Random designs and catalogues into the adviser: every input of the design takes a value of the default
// design scaled, zero, NaN, an infinity, a huge or tiny number or raw bytes; the rest of the input is a
// catalogue text, whose first two listed cores are advised together with a core of odd made-up data. The
// adviser must end normally; a core it ranks must keep every rule it claims (a gap from 0.05 mm to
// 0.3 x the leg, a fill up to 0.4, the worst corner within its limits, a known temperature up to the
// maximum, finite figures); a rejected core must say why; scores lie between 0 and 1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "advise/ranking.h"
#include "calc/calculation.h"
#include "texts/advise_texts.h"

namespace {

using namespace quandel;
using namespace quandel::advise;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Rest() {
    std::string rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return rest;
  }

  // A value for a field whose typical value is `typical`.
  double Number(double typical) {
    if (Empty()) return typical;
    const uint8_t code = Byte();
    switch (code % 8) {
      case 0: {
        double raw = 0;
        if (size_ - at_ >= sizeof raw) {
          std::memcpy(&raw, data_ + at_, sizeof raw);
          at_ += sizeof raw;
        }
        return raw;
      }
      case 1: return 0.0;
      case 2: return std::numeric_limits<double>::quiet_NaN();
      case 3: return code & 8 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
      case 4: return code & 8 ? -1e300 : 1e300;
      case 5: return code & 8 ? -1e-300 : 1e-300;
      default: return typical * ((code >> 3) / 8.0) * (code % 8 == 7 ? -1 : 1);  // 0 ... 3.9 times, either sign
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

#define CHECK(condition)                                                 \
  do {                                                                   \
    if (!(condition)) {                                                  \
      std::fprintf(stderr, "fuzz_advise: broken: %s\n", #condition);   \
      std::abort();                                                      \
    }                                                                    \
  } while (false)

void CheckAdvice(const AdvisedCore& core, const CoreAdvice& a, const analysis::AnalysisOptions& options) {
  CHECK(a.evaluated);
  for (const Reject& reject : a.rejects) CHECK(!quandel::texts::RejectText(reject).empty());
  if (!a.Feasible()) return;
  const CoreFigures& f = a.figures;
  CHECK(a.gap.chosenMicrometres);
  CHECK(f.end == CalculationEnd::kCompleted);
  CHECK(f.gapMm >= kSmallestGapMm);
  if (const std::optional<double> largest = LargestGapMm(core)) CHECK(f.gapMm <= *largest);
  for (const double x : {f.turns, f.strands, f.inductanceUH, f.peakFluxT, f.fluxLimitT, f.fill})
    CHECK(std::isfinite(x));
  CHECK(f.fill <= kLargestFill);
  CHECK(f.worstPeakFluxT && !f.overFluxLimit && !f.overSaturation);
  CHECK(f.temperatureC && std::isfinite(*f.temperatureC) && !f.thermalRunaway);
  // The analysis replaces a maximum outside -200 ... 1000 degC by its default of 100 degC.
  const bool usable = options.maxTemperatureC >= -200 && options.maxTemperatureC <= 1000;
  CHECK(*f.temperatureC <= (usable ? options.maxTemperatureC : analysis::AnalysisOptions().maxTemperatureC));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  DesignSheet sheet;
  DesignInputs design = ReadDesignInputs(sheet);
  design.topology = in.Byte() % 3 == 1 ? Topology::kStepDown : Topology::kStepUp;
  design.switchModel = in.Byte() % 3 == 1 ? SwitchModel::kChannelResistance : SwitchModel::kSaturationVoltage;
  for (double* field : {&design.vinMin, &design.vinMax, &design.vout, &design.iout, &design.ripplePercent,
                        &design.freqKHz, &design.rdsOhm, &design.usatV, &design.vdiodeV, &design.currentDensity,
                        &design.wireDiameterMm, &design.gapMm})
    *field = in.Number(*field);
  analysis::AnalysisOptions options;
  options.ambientC = in.Number(options.ambientC);
  options.alTolerancePercent = in.Number(options.alTolerancePercent);
  options.maxTemperatureC = in.Number(options.maxTemperatureC);

  // A made-up core near the default catalogue core (EI 28: Ae 86, An 57.82, le 48.3, Ve 4.15, mu 2300).
  AdvisedCore odd;
  odd.name = "odd";
  odd.materialId = MaterialAt(in.Byte() % MaterialCount());
  odd.materialRows = MaterialBit(odd.materialId);
  odd.aeMm2 = in.Number(86);
  odd.anMm2 = in.Number(57.82);
  odd.leMm = in.Number(48.3);
  odd.veCm3 = in.Number(4.15);
  odd.mu = in.Number(2300);
  const double leg = in.Number(9);
  if (in.Byte() % 2 == 0) odd.centreLegWidthMm = leg;

  std::vector<AdvisedCore> cores = CatalogueCores(in.Rest(), nullptr);
  if (cores.size() > 2) cores.resize(2);
  cores.push_back(odd);
  RunControl control;
  control.threads = 1;
  const AdviceRun run = AdviseCores(design, cores, options, control);
  CHECK(run.advice.size() == cores.size() && !run.cancelled);
  for (size_t i = 0; i < cores.size(); ++i) CheckAdvice(cores[i], run.advice[i], options);
  const Objective objective = kObjectives[in.Byte() % std::size(kObjectives)];
  const Ranking ranking = RankAdvice(cores, run.advice, CoreFilter(), {in.Number(1), in.Number(1)}, objective);
  CHECK(ranking.ranked.size() + ranking.rejected.size() == cores.size());
  for (const RankedCore& ranked : ranking.ranked) CHECK(ranked.score >= 0 && ranked.score <= 1);
  return 0;
}
