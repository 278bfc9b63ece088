// One point of the fitted core-loss model (goal: at most 1 us a point): a CCM triangle, a DCM waveform of
// three segments, and a sine, each at a varying frequency so nothing is computed once and reused.
#include <benchmark/benchmark.h>

#include "calc/fitted_loss.h"

namespace {

const quandel::FittedLossModel& N87() { return *quandel::FindFittedLossModel("N87"); }

void BM_FittedLossTriangle(benchmark::State& state) {
  const quandel::FittedLossModel& model = N87();
  double f = 60e3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quandel::FittedLossDensityTriangle(model, f, 0.08, 0.35, 0.65, 10.0, 85.0));
    f = f < 400e3 ? f * 1.01 : 60e3;
  }
}
BENCHMARK(BM_FittedLossTriangle);

void BM_FittedLossDcmSegments(benchmark::State& state) {
  const quandel::FittedLossModel& model = N87();
  double f = 60e3;
  for (auto _ : state) {
    const quandel::FluxSegment segments[] = {{0.16, 0.3}, {-0.16, 0.45}, {0.0, 0.25}};
    benchmark::DoNotOptimize(quandel::FittedLossDensity(model, f, segments, 3, 10.0, 85.0));
    f = f < 400e3 ? f * 1.01 : 60e3;
  }
}
BENCHMARK(BM_FittedLossDcmSegments);

void BM_FittedLossSine(benchmark::State& state) {
  const quandel::FittedLossModel& model = N87();
  double f = 60e3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quandel::FittedLossDensitySine(model, f, 0.08, 10.0, 85.0));
    f = f < 400e3 ? f * 1.01 : 60e3;
  }
}
BENCHMARK(BM_FittedLossSine);

}  // namespace
