// The whole analysis of one design (winding, copper loss at both supply ends with the thermal iteration,
// worst case, waveforms, verdict): the adviser runs it for every candidate core, so it should take at most
// 20 us (median).
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"

namespace {

using namespace quandel::analysis;

// The default design: boost 10.8...14.4 V to 19 V 6.8 A at 100 kHz, Rds(on) 8 mOhm, EI 28 PC40, 3 turns of
// 9 x 0.63 mm; the main calculation's duty cycles, input currents and switch drops.
AnalysisInput DefaultDesign() {
  AnalysisInput in;
  in.vinMinV = 10.8;
  in.vinMaxV = 14.4;
  in.voutV = 19;
  in.ioutA = 6.8;
  in.freqKHz = 100;
  in.switchModel = quandel::SwitchModel::kChannelResistance;
  in.rdsOhm = 0.008;
  in.vdiodeV = 0.6;
  in.wireDiameterMm = 0.63;
  in.strands = 9;
  in.turns = 3;
  in.inductanceUH = 2.247;
  in.alNH = 249.7;
  in.aeMm2 = 86;
  in.anMm2 = 57.82;
  in.leMm = 48.3;
  in.veCm3 = 4.15;
  in.gapMm = 0.5;
  in.material = Material::kPC40;
  in.fluxLimitT = 0.2;
  in.coreLossW = 0.249;
  in.atVinMin = {0.4513, 12.392, 0.0991};
  in.atVinMax = {0.2663, 9.268, 0.0741};
  return in;
}

void BM_AnalyzeDefaultDesign(benchmark::State& state) {
  const AnalysisInput input = DefaultDesign();
  const AnalysisOptions options;
  for (auto _ : state) {
    AnalysisResult result = Analyze(input, options);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_AnalyzeDefaultDesign)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A design whose current is discontinuous at the high supply end: more harmonics to sum.
void BM_AnalyzeDiscontinuousDesign(benchmark::State& state) {
  AnalysisInput input = DefaultDesign();
  input.ioutA = 2;
  input.atVinMin = {0.4513, 3.6448, 0.0292};
  input.atVinMax = {0.2663, 2.7259, 0.0218};
  const AnalysisOptions options;
  for (auto _ : state) {
    AnalysisResult result = Analyze(input, options);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_AnalyzeDiscontinuousDesign)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A wide-range boost on N87, whose core loss comes from the fitted model at the core's temperature: 12 ... 22 V
// to 24 V 0.5 A on RM 8 N87 (5 turns, 32.829 uH), discontinuous in the middle of the range, so the scan adds
// the mode's edges.
void BM_AnalyzeWideRangeN87Design(benchmark::State& state) {
  AnalysisInput input = DefaultDesign();
  input.vinMinV = 12;
  input.vinMaxV = 22;
  input.voutV = 24;
  input.ioutA = 0.5;
  input.strands = 1;
  input.turns = 5;
  input.inductanceUH = 32.829;
  input.alNH = 1313.2;
  input.aeMm2 = 64;
  input.anMm2 = 39.56;
  input.leMm = 38;
  input.veCm3 = 2.43;
  input.gapMm = 0.038;
  input.material = Material::kN87;
  input.permeability = 1559;
  input.coreLossW = 0.206;
  input.atVinMin = {0.5124, 1.0249, 0.0082};
  input.atVinMax = {0.1057, 0.5591, 0.0045};
  const AnalysisOptions options;
  for (auto _ : state) {
    AnalysisResult result = Analyze(input, options);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_AnalyzeWideRangeN87Design)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
