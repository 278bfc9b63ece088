// The default design in the window's own folder (the shipped catalogue): the adviser's top five are
// feasible, and each, taken into the main window through its handlers, shows there the flux and fill the
// adviser showed: the main window's own calculation of the same inputs, not the adviser's numbers copied.
// Also what taking a core cannot do, and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "../test_support.h"
#include "advise/ranking.h"
#include "analysis/analysis.h"
#include "analysis/from_design.h"
#include "advise_test_data.h"
#include "catalogue/catalogue_text.h"
#include "cli/calc_session.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "ui/dialog/event_table.h"
#include "ui/advise/adviser_take.h"
#include "ui/analysis_view/standard_bobbin.h"

namespace quandel::advise {
namespace {

using quandel::testing::TempFolder;
using testing::ShippedCatalogue;
using testing::ShippedLibrary;

// A folder holding the shipped catalogue, and the window started in it (the default core, calculated).
struct Window {
  TempFolder folder;
  std::unique_ptr<CalcSession> session;
  ScriptedPrompts confirmations;  // the adviser's question before an addition

  Window() {
    folder.Write("BaseCores.txt", ShippedCatalogue());
    session = std::make_unique<CalcSession>(folder.path());
    session->Start();
  }
  CQuandelDlg& dialog() { return session->dialog(); }
  TakeOutcome Take(const AdvisedCore& core, const std::string& gapText) {
    return TakeIntoMainWindow(dialog(), session->controls(), confirmations, core, Cp1251(gapText));
  }
};

struct Advice {
  std::vector<AdvisedCore> cores;
  AdviceRun run;
  Ranking ranking;
};

Advice AdviseWindow(Window& window) {
  Advice a;
  a.cores = CatalogueCores(window.dialog().m_strBaseCores, &ShippedLibrary());
  for (AdvisedCore& core : StandardCores(ShippedLibrary())) a.cores.push_back(std::move(core));
  a.run = AdviseCores(window.dialog().lastInputs(), a.cores, {});
  a.ranking = RankAdvice(a.cores, a.run.advice, {}, {}, kDefaultObjective);
  return a;
}

TEST(DefaultDesign, TheTopFiveAreFeasibleAndTheMainWindowShowsTheirFluxAndFill) {
  Window start;
  ASSERT_EQ(start.dialog().m_strCoreName, kDefaultCoreName);
  const Advice advice = AdviseWindow(start);
  ASSERT_GE(advice.ranking.ranked.size(), 5u);
  int woundOnStandardBobbin = 0;
  for (size_t k = 0; k < 5; ++k) {
    const CoreAdvice& a = advice.run.advice[advice.ranking.ranked[k].adviceIndex];
    const AdvisedCore& core = advice.cores[a.coreIndex];
    SCOPED_TRACE(core.name);
    ASSERT_TRUE(a.Feasible());
    EXPECT_GE(a.figures.gapMm, kSmallestGapMm);
    EXPECT_LE(a.figures.fill, kLargestFill);
    EXPECT_LE(*a.figures.worstPeakFluxT, a.figures.fluxLimitT + 0.0005);
    EXPECT_LE(*a.figures.temperatureC, 100.0);

    // A window of its own (a standard core is added to its catalogue).
    Window window;
    ASSERT_EQ(window.Take(core, a.figures.gapText), TakeOutcome::kTaken);
    const CQuandelDlg& dialog = window.dialog();
    EXPECT_EQ(dialog.m_strCoreName, core.catalogueName);
    EXPECT_EQ(dialog.m_strGap, a.figures.gapText);
    ASSERT_EQ(dialog.lastCalculationEnd(), CalculationEnd::kCompleted);
    EXPECT_EQ(dialog.lastInputs().gapMm, a.figures.gapMm);
    EXPECT_EQ(dialog.lastInputs().aeMm2, core.aeMm2);
    EXPECT_EQ(dialog.lastInputs().materialRows, core.materialRows);
    // What the main window shows, to its last digit.
    EXPECT_EQ(dialog.m_strBpk, Cp1251(ShownNumber(a.figures.peakFluxT, 3)));
    EXPECT_EQ(dialog.m_strFill.substr(0, 5), ShownNumber(a.figures.fill, 3));
    EXPECT_EQ(dialog.m_strTurns, ShownNumber(a.figures.turns, 0));
    // And the numbers behind it: the switch-drop field the first calculation rewrote may move the last bit.
    EXPECT_NEAR(dialog.lastResults().peakFluxT, a.figures.peakFluxT, 1e-12);
    EXPECT_NEAR(dialog.lastResults().fill, a.figures.fill, 1e-12);
    // The main window's last calculation warns of neither flux nor fill.
    EXPECT_TRUE(dialog.lastOutcome().notices.empty());
    // The analysis window lays the taken core's winding out as the adviser did (a standard shape's core on
    // its standard bobbin), so it shows the temperature the adviser ranked by.
    analysis::AnalysisInput taken = analysis::AnalysisInputFromDesign(dialog.lastInputs(), dialog.lastOutcome());
    const bool onBobbin = ApplyStandardBobbin(dialog.m_strCoreName, taken, &ShippedLibrary());
    EXPECT_EQ(onBobbin, core.standardLeg.has_value());
    if (onBobbin) ++woundOnStandardBobbin;
    const analysis::AnalysisResult shown = analysis::Analyze(taken, {});
    ASSERT_TRUE(shown.atVinMin.temperatureC && shown.atVinMax.temperatureC && a.figures.temperatureC);
    EXPECT_NEAR(std::max(*shown.atVinMin.temperatureC, *shown.atVinMax.temperatureC), *a.figures.temperatureC, 1e-6);
    if (core.source == CoreSource::kStandard) {
      // Added by its data, exactly as typed.
      const std::string& catalogue = dialog.m_strBaseCores;
      EXPECT_EQ(GetCoreValue(catalogue, core.catalogueName, "Ae"), core.aeText);
      EXPECT_EQ(GetCoreValue(catalogue, core.catalogueName, "mu"), core.muText);
      EXPECT_EQ(window.folder.Read("BaseCores.txt"), catalogue);
      ASSERT_EQ(window.confirmations.messages.size(), 1u);
      EXPECT_EQ(window.confirmations.messages[0].buttons, MessageButtons::OkCancel);
    }
  }
  EXPECT_GT(woundOnStandardBobbin, 0) << "none of the five is a standard shape: the comparison says little";
}

TEST(DefaultDesign, WhatCannotBeTaken) {
  Window window;
  const std::string before = window.dialog().m_strBaseCores;
  const int calculations = window.dialog().calculationCount();
  struct Case {
    const char* what;
    std::string name;
    CoreSource source;
    MessageAnswer answer;
    TakeOutcome outcome;
  } const cases[] = {
      {"the catalogue holds the name already", "ETD 29/16/10 N87", CoreSource::kStandard, MessageAnswer::Ok,
       TakeOutcome::kNameInUse},
      {"the user declines", "RM 8 PC40", CoreSource::kStandard, MessageAnswer::Cancel, TakeOutcome::kDeclined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.confirmations.answers = {c.answer};
    EXPECT_EQ(window.Take(testing::FindCore(c.name, c.source), "0.500"), c.outcome);
    EXPECT_EQ(window.dialog().m_strBaseCores, before);
    if (c.outcome != TakeOutcome::kDeclined) {
      EXPECT_FALSE(TakeOutcomeText(c.outcome, testing::FindCore(c.name, c.source)).empty());
    }
  }
  // A catalogue core the catalogue no longer holds.
  AdvisedCore gone = testing::FindCore("RM 10 N87", CoreSource::kCatalogue);
  gone.catalogueName = "RM 11 N87";
  EXPECT_EQ(window.Take(gone, "0.500"), TakeOutcome::kNotFound);
  // The window was left as it was: nothing was calculated.
  EXPECT_EQ(window.dialog().calculationCount(), calculations);
  EXPECT_EQ(window.dialog().m_strCoreName, kDefaultCoreName);
}

TEST(DefaultDesign, UndoKeepsACatalogueEntryChangedSinceTheTake) {
  Window window;
  const AdvisedCore& core = testing::FindCore("RM 8 PC40", CoreSource::kStandard);
  std::optional<CoreBeforeTake> before;
  ASSERT_EQ(TakeIntoMainWindow(window.dialog(), window.session->controls(), window.confirmations, core, "0.500",
                               &before),
            TakeOutcome::kTaken);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->addedName, core.catalogueName);
  // Another program gives the entry another mu: the user's entry now, not the take's.
  std::string text = window.folder.Read("BaseCores.txt");
  ASSERT_TRUE(RemoveCoreEntry(text, core.catalogueName));
  text += BuildCoreEntry(core.catalogueName, core.aeText, core.anText, core.leText, core.veText, "1234");
  window.folder.Write("BaseCores.txt", text);
  const int calculations = window.dialog().calculationCount();
  const UndoOutcome undone = UndoTake(window.dialog(), window.session->controls(), DefaultFileStore(), *before);
  EXPECT_EQ(undone.catalogue, UndoCatalogue::kEntryChanged);
  EXPECT_NE(UndoOutcomeText(undone).find("RM 8"), std::string::npos);
  EXPECT_EQ(window.folder.Read("BaseCores.txt"), text);
  EXPECT_EQ(window.dialog().calculationCount(), calculations + 1);
  EXPECT_EQ(window.dialog().m_strCoreName, kDefaultCoreName);
}

TEST(DefaultDesign, ANameNoListShowsIsCalculatedByItsDataAndNotAdded) {
  Window window;
  const std::string before = window.dialog().m_strBaseCores;
  const AdvisedCore& core = testing::FindCore("EFD 20/10/7 N87", CoreSource::kStandard);
  ASSERT_EQ(window.Take(core, "0.300"), TakeOutcome::kTakenByData);
  EXPECT_FALSE(TakeOutcomeText(TakeOutcome::kTakenByData, core).empty());
  const CQuandelDlg& dialog = window.dialog();
  // Nothing asked, nothing added: an entry under an EFD name would show in no list.
  EXPECT_TRUE(window.confirmations.messages.empty());
  EXPECT_EQ(dialog.m_strBaseCores, before);
  EXPECT_TRUE(window.session->controls().IsChecked(IDC_ADD_BY_DATA));
  EXPECT_EQ(dialog.m_nShape, kShapeOther);
  // The calculation ran on the core's own data, gap and material.
  ASSERT_EQ(dialog.lastCalculationEnd(), CalculationEnd::kCompleted);
  EXPECT_EQ(dialog.m_strGap, "0.300");
  EXPECT_EQ(dialog.m_strAe, core.aeText);
  EXPECT_EQ(dialog.lastInputs().aeMm2, core.aeMm2);
  EXPECT_EQ(dialog.lastInputs().gapMm, 0.3);
  EXPECT_EQ(dialog.lastInputs().materialRows, core.materialRows);
}

TEST(DefaultDesign, ACatalogueCoreIsTakenFromAnotherShapeAndAnAdditionMode) {
  Window window;
  // The user had ticked "Добавление в базу (ввод данных)" and the ETD list is not the one shown.
  window.session->controls().SetChecked(IDC_ADD_BY_DATA, true);
  DispatchNotification(window.dialog(), IDC_ADD_BY_DATA, Notification::kClicked);
  const AdvisedCore& core = testing::FindCore("ETD 34/17/11 N87", CoreSource::kCatalogue);
  ASSERT_EQ(window.Take(core, "0.475"), TakeOutcome::kTaken);
  EXPECT_FALSE(window.session->controls().IsChecked(IDC_ADD_BY_DATA));
  EXPECT_EQ(window.dialog().m_nShape, kShapeETD);
  EXPECT_EQ(window.dialog().m_strCoreName, core.catalogueName);
  EXPECT_EQ(window.dialog().m_strGap, "0.475");
  EXPECT_EQ(window.dialog().m_strAe, core.aeText);
}

}  // namespace
}  // namespace quandel::advise
