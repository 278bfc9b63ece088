// The adviser for the default design: every standard candidate (the offered shapes x N27, N87, PC40) and
// the shipped catalogue, each with its automatic gap, its analysis and its reject rules, then the ranking.
// Goal: at most 100 ms (median) on a 2-core machine, both cores used, ranked by the default objective; also
// timed on one thread, for the ranking alone and for one core alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "advise/ranking.h"
#include "calc/calculation.h"
#include "shapes/shape_data_files.h"

namespace {

using namespace quandel;
using namespace quandel::advise;

struct Data {
  std::vector<AdvisedCore> cores;
  DesignInputs design;
};

const Data& TheData() {
  static const Data data = [] {
    std::string error;
    const std::optional<shapes::LoadedShapes> loaded =
        shapes::LoadShapes(std::string(QUANDEL_SOURCE_DIR) + "/res/shapes/core_shapes.ndjson", error);
    if (!loaded) std::abort();
    std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
    const std::string catalogue((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Data d;
    d.cores = CatalogueCores(catalogue, &loaded->library);
    for (AdvisedCore& core : StandardCores(loaded->library)) d.cores.push_back(std::move(core));
    DesignSheet sheet;
    d.design = ReadDesignInputs(sheet);
    return d;
  }();
  return data;
}

void RankEverything(benchmark::State& state, int threads) {
  const Data& data = TheData();
  RunControl control;
  control.threads = threads;
  for (auto _ : state) {
    const AdviceRun run = AdviseCores(data.design, data.cores, {}, control);
    Ranking ranking = RankAdvice(data.cores, run.advice, {}, {}, kDefaultObjective);
    benchmark::DoNotOptimize(ranking);
  }
  state.counters["cores"] = static_cast<double>(data.cores.size());
}

void BM_AdviseDefaultDesign(benchmark::State& state) { RankEverything(state, 0); }
BENCHMARK(BM_AdviseDefaultDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AdviseDefaultDesignOneThread(benchmark::State& state) { RankEverything(state, 1); }
BENCHMARK(BM_AdviseDefaultDesignOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ranking alone, as the window does when the objective, a filter or a weight changes: the margins, the
// Pareto front and the order of every advised core, for each objective (0 smallest, 1 loss, 2 temperature,
// 3 score). Goal: well within the 100 ms of the whole advising.
void BM_RankAdvisedCores(benchmark::State& state) {
  const Data& data = TheData();
  static const AdviceRun run = AdviseCores(data.design, data.cores, {});
  const Objective objective = kObjectives[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    Ranking ranking = RankAdvice(data.cores, run.advice, {}, {}, objective);
    benchmark::DoNotOptimize(ranking);
  }
  state.counters["cores"] = static_cast<double>(data.cores.size());
}
BENCHMARK(BM_RankAdvisedCores)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One core whose gap is widened (the default catalogue core).
void BM_AdviseOneCore(benchmark::State& state) {
  const Data& data = TheData();
  const AdvisedCore& core = data.cores.front();
  for (auto _ : state) {
    CoreAdvice advice = AdviseCore(data.design, core, {});
    benchmark::DoNotOptimize(advice);
  }
}
BENCHMARK(BM_AdviseOneCore)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Reading a catalogue of state.range(0) cores into the adviser's cores: the five lists and every core's
// five values, in one pass (catalogue/catalogue_pass.h).
void BM_CatalogueCores(benchmark::State& state) {
  static const char* const kShapes[] = {"E 20/10/6", "EI 30", "ER 28", "ETD 29/16/10", "RM 10", "Ring E 20"};
  static const char* const kMaterials[] = {" N27", " N87", " PC40"};
  std::string catalogue;
  for (int i = 0; i < state.range(0); ++i)
    catalogue += "[" + std::string(kShapes[i % 6]) + kMaterials[i % 3] + " #" + std::to_string(i) +
                 "]\r\nAe = 80.00\r\nAn = 60.00\r\nle = 50.0\r\nVe = 4.000\r\nmu = " + std::to_string(1500 + i % 500) +
                 "\r\n\r\n";
  const shapes::ShapeLibrary& library = [] () -> const shapes::ShapeLibrary& {
    static std::string error;
    static const std::optional<shapes::LoadedShapes> loaded =
        shapes::LoadShapes(std::string(QUANDEL_SOURCE_DIR) + "/res/shapes/core_shapes.ndjson", error);
    if (!loaded) std::abort();
    return loaded->library;
  }();
  for (auto _ : state) {
    std::vector<AdvisedCore> cores = CatalogueCores(catalogue, &library);
    benchmark::DoNotOptimize(cores);
  }
  state.counters["bytes"] = static_cast<double>(catalogue.size());
}
BENCHMARK(BM_CatalogueCores)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
