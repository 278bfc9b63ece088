// Advising many cores: two threads give what one gives, progress is reported on the calling thread, and a
// cancelled run stops between cores.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "advise/ranking.h"
#include "advise_test_data.h"
#include "texts/advise_texts.h"

namespace quandel::advise {
namespace {

using testing::AllCores;
using testing::Boost9To16To24Ripple30;
using testing::Buck12To5Ripple30;
using testing::DefaultDesign;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(AdviseCores, TwoThreadsGiveWhatOneGives) {
  RunControl one, two;
  one.threads = 1;
  two.threads = 2;
  const AdviceRun a = AdviseCores(DefaultDesign(), AllCores(), {}, one);
  const AdviceRun b = AdviseCores(DefaultDesign(), AllCores(), {}, two);
  ASSERT_EQ(a.advice.size(), AllCores().size());
  ASSERT_EQ(b.advice.size(), a.advice.size());
  EXPECT_FALSE(a.cancelled);
  EXPECT_FALSE(b.cancelled);
  for (size_t i = 0; i < a.advice.size(); ++i) {
    SCOPED_TRACE(AllCores()[i].name);
    EXPECT_EQ(a.advice[i].coreIndex, i);
    EXPECT_TRUE(a.advice[i].evaluated);
    EXPECT_EQ(a.advice[i].gap.chosenMicrometres, b.advice[i].gap.chosenMicrometres);
    EXPECT_TRUE(SameBits(a.advice[i].figures.peakFluxT, b.advice[i].figures.peakFluxT));
    EXPECT_EQ(a.advice[i].figures.totalLossW, b.advice[i].figures.totalLossW);
    EXPECT_EQ(a.advice[i].rejects.size(), b.advice[i].rejects.size());
  }
}

TEST(AdviseCores, ProgressOnTheCallingThreadUpToTheTotal) {
  const std::thread::id caller = std::this_thread::get_id();
  size_t calls = 0, last = 0;
  bool otherThread = false, backwards = false;
  RunControl control;
  control.threads = 2;
  control.progress = [&](size_t done, size_t total) {
    ++calls;
    otherThread = otherThread || std::this_thread::get_id() != caller;
    backwards = backwards || done < last || total != AllCores().size();
    last = done;
  };
  AdviseCores(DefaultDesign(), AllCores(), {}, control);
  EXPECT_FALSE(otherThread);
  EXPECT_FALSE(backwards);
  EXPECT_GT(calls, 0u);
  EXPECT_LE(last, AllCores().size());
}

TEST(AdviseCores, ACancelledRunStopsBetweenCores) {
  for (const int threads : {1, 2}) {
    SCOPED_TRACE(threads);
    // Cancelled before it starts: nothing is evaluated.
    std::atomic<bool> cancel{true};
    RunControl control;
    control.threads = threads;
    control.cancel = &cancel;
    AdviceRun run = AdviseCores(DefaultDesign(), AllCores(), {}, control);
    EXPECT_TRUE(run.cancelled);
    for (const CoreAdvice& a : run.advice) EXPECT_FALSE(a.evaluated);
    // Cancelled from the progress report after ten cores: the rest is left.
    cancel = false;
    control.progress = [&cancel](size_t done, size_t) {
      if (done >= 10) cancel = true;
    };
    run = AdviseCores(DefaultDesign(), AllCores(), {}, control);
    EXPECT_TRUE(run.cancelled);
    size_t evaluated = 0;
    for (const CoreAdvice& a : run.advice) evaluated += a.evaluated ? 1 : 0;
    EXPECT_GE(evaluated, 10u);
    EXPECT_LT(evaluated, AllCores().size() / 2);
    // What was not evaluated takes no part in the ranking.
    const Ranking ranking = RankAdvice(AllCores(), run.advice, {}, {}, kDefaultObjective);
    EXPECT_LE(ranking.ranked.size() + ranking.rejected.size(), evaluated);
  }
}

TEST(AdviseCores, AFlagSetFromAnotherThreadStopsTheRun) {
  // As the window cancels: another thread sets the flag while the run is on its eleventh core; the run
  // returns early, before the cores after it.
  std::atomic<bool> cancel{false}, reachedTen{false};
  std::thread canceller([&] {
    while (!reachedTen) std::this_thread::yield();
    cancel = true;
  });
  RunControl control;
  control.threads = 1;
  control.cancel = &cancel;
  control.progress = [&](size_t done, size_t) {
    if (done != 10) return;
    reachedTen = true;
    while (!cancel) std::this_thread::yield();  // the flag is set before the next core is taken
  };
  const AdviceRun run = AdviseCores(DefaultDesign(), AllCores(), {}, control);
  canceller.join();
  EXPECT_TRUE(run.cancelled);
  size_t evaluated = 0;
  for (const CoreAdvice& a : run.advice) evaluated += a.evaluated ? 1 : 0;
  EXPECT_EQ(evaluated, 10u);
}

TEST(AdviseCores, WhichDesignChangesCallForNewAdvice) {
  struct Case {
    const char* what;
    void (*change)(DesignInputs&);
    bool same;
  } const cases[] = {
      {"another core, material and gap", [](DesignInputs& d) { d.aeMm2 = 1; d.mu = 5; d.materialRows = 8; d.gapMm = 2; }, true},
      {"the loss model's remembered amplitude", [](DesignInputs& d) { d.previousFluxAmplitudeT = 0.1; }, true},
      {"the saturation field with Rds(on)", [](DesignInputs& d) { d.usatV = 0.099; }, true},
      {"the saturation voltage when it is the drop",
       [](DesignInputs& d) { d.switchModel = SwitchModel::kSaturationVoltage; d.usatV = 0.099; }, false},
      {"the output current", [](DesignInputs& d) { d.iout = 4; }, false},
      {"the topology", [](DesignInputs& d) { d.topology = Topology::kStepDown; }, false},
      {"the wire", [](DesignInputs& d) { d.wireDiameterMm = 0.5; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignInputs changed = DefaultDesign();
    c.change(changed);
    DesignInputs base = DefaultDesign();
    if (changed.switchModel == SwitchModel::kSaturationVoltage) base.switchModel = changed.switchModel;
    EXPECT_EQ(SameAdviceFor(base, changed), c.same);
  }
  DesignInputs nan = DefaultDesign();
  nan.vout = std::nan("");
  EXPECT_TRUE(SameAdviceFor(nan, nan));
}

// What the main window holds besides the design (its core, material and gap, the loss model's remembered
// amplitude, the saturation field a calculation with Rds(on) wrote) changes neither a gap, nor a figure,
// nor a reject: the adviser's answer, its rejects and their counts belong to the design alone. From the main
// window's gap the gaps used to settle on other turn counts (a 3 mm gap moved some 20 cores of the default
// design between "gap too small" and "gap too large").
TEST(AdviseCores, TheAdviceBelongsToTheDesignAlone) {
  struct MainWindow {
    const char* what;
    void (*hold)(DesignInputs&);
  } const windows[] = {
      {"a small gap", [](DesignInputs& d) { d.gapMm = 0.1; }},
      {"a large gap and another core",
       [](DesignInputs& d) { d.gapMm = 3; d.aeMm2 = 173; d.anMm2 = 177; d.leMm = 97; d.veCm3 = 16.8; d.mu = 1900; d.materialRows = 2; }},
      {"a gap that is no number", [](DesignInputs& d) { d.gapMm = std::nan(""); }},
      {"a remembered amplitude and a written saturation field",
       [](DesignInputs& d) { d.previousFluxAmplitudeT = 0.3; d.usatV = 0.42; d.gapMm = 1.234; }},
  };
  struct Design {
    const char* what;
    DesignInputs inputs;
  } const designs[] = {{"the default design", DefaultDesign()},
                       {"the 12 V -> 5 V buck", Buck12To5Ripple30()},
                       {"the 9..16 V -> 24 V boost", Boost9To16To24Ripple30()}};
  for (const Design& design : designs) {
    SCOPED_TRACE(design.what);
    const AdviceRun base = AdviseCores(design.inputs, AllCores(), {});
    for (const MainWindow& window : windows) {
      SCOPED_TRACE(window.what);
      DesignInputs held = design.inputs;
      window.hold(held);
      ASSERT_TRUE(SameAdviceFor(design.inputs, held));
      const AdviceRun run = AdviseCores(held, AllCores(), {});
      size_t differing = 0;
      for (size_t i = 0; i < run.advice.size(); ++i) {
        const CoreAdvice& a = base.advice[i];
        const CoreAdvice& b = run.advice[i];
        bool same = a.gap.chosenMicrometres == b.gap.chosenMicrometres &&
                    SameBits(a.figures.peakFluxT, b.figures.peakFluxT) && a.figures.totalLossW == b.figures.totalLossW &&
                    a.rejects.size() == b.rejects.size();
        for (size_t k = 0; same && k < a.rejects.size(); ++k)
          same = a.rejects[k].rule == b.rejects[k].rule && texts::RejectText(a.rejects[k]) == texts::RejectText(b.rejects[k]);
        if (!same && differing++ < 3) ADD_FAILURE() << AllCores()[i].name << " is advised otherwise";
      }
      EXPECT_EQ(differing, 0u);
    }
  }
}

TEST(AdviseCores, NoCoresNoWork) {
  const AdviceRun run = AdviseCores(DefaultDesign(), {}, {});
  EXPECT_TRUE(run.advice.empty());
  EXPECT_FALSE(run.cancelled);
  for (const Objective objective : kObjectives) EXPECT_TRUE(RankAdvice({}, run.advice, {}, {}, objective).ranked.empty());
}

}  // namespace
}  // namespace quandel::advise
