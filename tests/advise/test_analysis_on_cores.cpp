// The analysis of catalogue cores that are standard shapes, against hand calculations: saturation in the
// narrowest section (Amin of the shape, IEC 60205), the saturation current at AL + tolerance, the turn length
// over the standard bobbin's tube, and a buck's switch drop from the current its switch carries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "advise/core_evaluation.h"
#include "advise/flux_check.h"
#include "advise_test_data.h"
#include "texts/analysis_texts.h"

namespace quandel::advise {
namespace {

using testing::DefaultDesign;
using testing::FindCore;

bool HasNote(const analysis::AnalysisResult& r, const std::string& part) {
  for (const analysis::Note& note : r.notes)
    if (texts::NoteText(note).find(part) != std::string::npos) return true;
  return false;
}

// 12 V -> 5 V, 3 A, 200 kHz buck (Rds(on) 0.008 Ohm, diode 0.6 V as a fresh sheet has them).
DesignInputs Buck12To5() {
  DesignInputs in = DefaultDesign();
  in.topology = Topology::kStepDown;
  in.vinMin = in.vinMax = 12;
  in.vout = 5;
  in.iout = 3;
  in.freqKHz = 200;
  return in;
}

TEST(AnalysisOnCores, SaturationInTheNarrowestSection) {
  // The catalogue's RM 8 N87 (Ae 64 mm2, the makers' solid-centre RM 8) is the shape "RM 8/I" (IEC 60205 Ae
  // 63.44 mm2, Amin 55.42 mm2 in the post); the shape named "RM 8" has the centre hole (Ae 52.0) and does not
  // agree. At 0.030 mm the main window reads 0.201 T on Ae; the post carries 0.2012 x 64 / 55.42 = 0.2324 T
  // (the makers' Amin of 55 mm2 would give 0.234 T).
  const AdvisedCore& rm8 = FindCore("RM 8 N87", CoreSource::kCatalogue);
  ASSERT_TRUE(rm8.standardAminMm2);
  EXPECT_NEAR(*rm8.standardAminMm2, 55.42, 0.01);
  analysis::AnalysisResult a;
  const CoreFigures f = EvaluateCore(Buck12To5(), rm8, "0.030", analysis::AnalysisOptions(), &a);
  ASSERT_EQ(f.end, CalculationEnd::kCompleted);
  EXPECT_NEAR(f.peakFluxT, 0.2012, 0.0001);
  ASSERT_EQ(a.saturation.fluxAreaBasis, analysis::FluxAreaBasis::kAmin);
  EXPECT_NEAR(*a.saturation.fluxAreaMm2, 55.42, 0.01);
  for (const analysis::WorstCaseCell& cell : a.worstCase.cells) {
    ASSERT_TRUE(cell.peakFluxT && cell.peakFluxSaturationAreaT);
    EXPECT_NEAR(*cell.peakFluxSaturationAreaT, *cell.peakFluxT * 64 / *a.saturation.fluxAreaMm2, 1e-12);
    if (cell.inductanceCorner == analysis::InductanceCorner::kNominal && cell.hot) {
      EXPECT_NEAR(*cell.peakFluxSaturationAreaT, 0.2324, 0.0002);
    }
  }
  EXPECT_TRUE(HasNote(a, "Amin = 55.4 мм²"));
  // Isat(hot) at AL +10 % in the post: Bsat(100 degC) 0.390 T x N x 55.42 / (1.1 L).
  const double l = f.inductanceUH;
  EXPECT_NEAR(*a.saturation.saturationCurrentHotA, 0.390 * f.turns * *a.saturation.fluxAreaMm2 / (1.1 * l), 1e-9);

  // The catalogue's EI 28 is no standard shape: Ae, and a note that says so.
  analysis::AnalysisResult ei;
  EvaluateCore(DefaultDesign(), FindCore("EI 28.0/17.0/10.7/7.2 PC40", CoreSource::kCatalogue), "0.509",
               analysis::AnalysisOptions(), &ei);
  EXPECT_EQ(ei.saturation.fluxAreaBasis, analysis::FluxAreaBasis::kAe);
  EXPECT_EQ(*ei.saturation.fluxAreaMm2, 86);
  EXPECT_TRUE(HasNote(ei, "насыщение проверено по Ae"));
}

TEST(AnalysisOnCores, TheAdvisersSaturationRuleTakesTheSameSection) {
  // RM 8 N87 at gaps where the hot peak flux on Ae stays under Bsat(100 degC) / 1.2 = 0.325 T but the post's
  // (x 1.155) does not: the quick check sees saturation only with Amin, as the whole analysis does.
  const AdvisedCore& rm8 = FindCore("RM 8 N87", CoreSource::kCatalogue);
  int found = 0;
  for (const char* gap : {"0.005", "0.008", "0.010", "0.012", "0.015", "0.020"}) {
    SCOPED_TRACE(gap);
    analysis::AnalysisResult a;
    const CoreFigures f = EvaluateCore(Buck12To5(), rm8, gap, analysis::AnalysisOptions(), &a);
    if (f.end != CalculationEnd::kCompleted) continue;
    const DesignInputs inputs = InputsForCore(Buck12To5(), rm8, GapOfText(gap));
    const CalculationOutcome outcome = CalculateDesign(inputs);
    const FluxCheck onAe = CheckWorstCaseFlux(inputs, outcome, analysis::AnalysisOptions());
    const FluxCheck inPost = CheckWorstCaseFlux(inputs, outcome, analysis::AnalysisOptions(), rm8.standardAminMm2);
    EXPECT_EQ(inPost.overSaturation, a.saturation.overSaturation);
    if (inPost.overSaturation && !onAe.overSaturation) ++found;
  }
  EXPECT_GT(found, 0);
}

TEST(AnalysisOnCores, TurnLengthOverTheBobbinsTube) {
  // ETD 29/16/10 N87 on its standard bobbin: the tube is 12.0 mm across (d2), the leg 9.8 mm. The default
  // design's 4 turns of 8 x 0.63 mm (grade 1, 0.679 mm over the enamel) lie in 2 layers, build 1.358 mm:
  // MLT = pi (12.0 + 1.358) = 41.97 mm, where the leg alone would give pi (9.8 + 1.358) = 35.05 mm. With the
  // issue's build of 2.04 mm it is pi x 14.04 = 44.1 mm.
  analysis::AnalysisResult a;
  const CoreFigures f =
      EvaluateCore(DefaultDesign(), FindCore("ETD 29/16/10 N87", CoreSource::kCatalogue), "0.8",
                   analysis::AnalysisOptions(), &a);
  ASSERT_EQ(f.end, CalculationEnd::kCompleted);
  ASSERT_TRUE(a.winding.buildMm && a.winding.meanTurnLengthMm);
  EXPECT_TRUE(a.winding.overBobbinTube);
  EXPECT_EQ(*a.winding.tubeWidthMm, 12.0);
  EXPECT_NEAR(*a.winding.meanTurnLengthMm, M_PI * (12.0 + *a.winding.buildMm), 1e-9);
  EXPECT_TRUE(HasNote(a, "трубки стандартного каркаса (12.00 мм"));
}

TEST(AnalysisOnCores, BuckSwitchDropNote) {
  // 12 V -> 5 V, 3 A, Rds(on) 0.008 Ohm: the analysis's drop is 0.008 x 3 = 0.024 V (the main window's
  // 0.008 x Iin = 0.011 V): D = 5.6 / 12.576 = 0.4453 against the main window's 0.4448.
  analysis::AnalysisResult a;
  EvaluateCore(Buck12To5(), FindCore("RM 8 N87", CoreSource::kCatalogue), "0.030", analysis::AnalysisOptions(), &a);
  ASSERT_TRUE(a.atVinMin.dutyCycle && a.atVinMin.mainDutyCycle);
  EXPECT_NEAR(*a.atVinMin.dutyCycle, 5.6 / 12.576, 1e-12);
  EXPECT_NEAR(*a.atVinMin.mainDutyCycle, 0.4448, 5e-5);
  int notes = 0;
  for (const analysis::Note& note : a.notes)
    if (note.kind == analysis::NoteKind::kBuckDutyCycleDiffers) ++notes;
  EXPECT_EQ(notes, 1);  // one supply voltage: said once
  EXPECT_TRUE(HasNote(a, "скважность анализа 0.4453, в главном окне 0.4448"));
}

}  // namespace
}  // namespace quandel::advise
