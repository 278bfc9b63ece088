// When the results shown stop belonging to the inputs shown, and the start-up's held message boxes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/dialog_behaviour.h"
#include "tests/dialog_harness.h"
#include "ui/dialog/held_prompts.h"
#include "ui/dialog/shown_design.h"

namespace quandel::testing {
namespace {

// A window in memory on the behaviour tests' catalogue, whose calculations are followed by StaleResults
// as the Qt window follows them.
class StaleResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write(kCatalogueFileName, SampleCatalogue());
    NewWindow();
  }
  // A new window, not yet opened.
  void NewWindow() {
    stale_ = StaleResults();
    harness_ = MakeMemoryHarness(folder_.path());
    harness_->dialog().AddCalculationListener(
        [this](const CalculationOutcome& outcome) { stale_.Calculated(outcome.end, Shown()); });
  }
  ShownDesign Shown() { return ReadShownDesign(harness_->controls()); }
  bool Stale() { return stale_.IsStale(Shown()); }

  TempFolder folder_;
  std::unique_ptr<DialogHarness> harness_;
  StaleResults stale_;
};

TEST_F(StaleResultsTest, FreshAfterACompletedCalculationUntilAnInputChanges) {
  const struct {
    const char* name;
    std::function<void(DialogHarness&)> change;
    bool recalculates;
  } cases[] = {
      {"an output voltage", [](DialogHarness& h) { h.Type(IDC_VOUT, "20"); }, false},
      {"a decimal comma for the point", [](DialogHarness& h) { h.Type(IDC_IOUT, "6,8"); }, false},
      {"the gap", [](DialogHarness& h) { h.Type(IDC_GAP, "0.6"); }, false},
      {"the topology",
       [](DialogHarness& h) {
         h.Click(IDC_STEP_DOWN);
         h.Type(IDC_VOUT, "5");  // below the supply, as a step-down converter needs
       },
       false},
      {"the switch model", [](DialogHarness& h) { h.Click(IDC_MODEL_USAT); }, false},
      {"the material", [](DialogHarness& h) { h.Pick(IDC_MATERIAL, 0); }, false},
      // Choosing a core calculates it at once.
      {"another core", [](DialogHarness& h) { h.Click(IDC_SHAPE_E); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWindow();
    EXPECT_FALSE(Stale());  // nothing calculated yet: nothing to grey
    harness_->dialog().OnInitDialog();
    EXPECT_FALSE(Stale());
    c.change(*harness_);
    EXPECT_EQ(Stale(), !c.recalculates);
    harness_->Click(IDOK);
    ASSERT_EQ(harness_->dialog().lastCalculationEnd(), CalculationEnd::kCompleted);
    EXPECT_FALSE(Stale());
  }
}

TEST_F(StaleResultsTest, InputsPutBackAreFreshAgain) {
  harness_->dialog().OnInitDialog();
  const std::string vout = harness_->controls().GetText(IDC_VOUT);
  harness_->Type(IDC_VOUT, "25");
  EXPECT_TRUE(Stale());
  harness_->Type(IDC_VOUT, vout);
  EXPECT_FALSE(Stale());
}

TEST_F(StaleResultsTest, ARunStoppedByAMessageLeavesThemStale) {
  harness_->dialog().OnInitDialog();
  // A step-up converter cannot give less than its supply: the run stops and the window is not refreshed.
  harness_->Type(IDC_VOUT, "5");
  harness_->Click(IDOK);
  ASSERT_EQ(harness_->dialog().lastCalculationEnd(), CalculationEnd::kVoltageError);
  EXPECT_TRUE(Stale());
  // The frequency above the material's cap: the run stops after refreshing; still no complete results.
  harness_->Type(IDC_VOUT, "19");
  harness_->Type(IDC_FREQ, "900");
  harness_->Click(IDOK);
  ASSERT_EQ(harness_->dialog().lastCalculationEnd(), CalculationEnd::kFrequencyCapped);
  EXPECT_TRUE(Stale());
  harness_->Click(IDOK);  // now at the capped frequency
  ASSERT_EQ(harness_->dialog().lastCalculationEnd(), CalculationEnd::kCompleted);
  EXPECT_FALSE(Stale());
}

TEST_F(StaleResultsTest, AResultTextChangedWithoutACompletedRunIsStale) {
  harness_->dialog().OnInitDialog();
  harness_->controls().SetText(IDC_TURNS, "99");
  EXPECT_TRUE(Stale());
}

TEST(HeldPrompts, HoldsOkMessagesInOrderAndPassesQuestionsAtOnce) {
  ScriptedPrompts shown;
  HeldPrompts held(shown);
  EXPECT_EQ(held.ShowMessage("before", "c", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_EQ(shown.messages.size(), 1u);  // not holding yet: straight through

  held.Hold();
  EXPECT_EQ(held.ShowMessage("first", "c1", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_EQ(held.ShowMessage("second", "c2", MessageButtons::Ok), MessageAnswer::Ok);
  // A question needs its answer now.
  shown.answers = {MessageAnswer::Cancel};
  EXPECT_EQ(held.ShowMessage("question", "q", MessageButtons::OkCancel), MessageAnswer::Cancel);
  std::string path;
  EXPECT_FALSE(held.AskSavePath(FileDialogRequest{}, path));
  ASSERT_EQ(shown.messages.size(), 2u);
  EXPECT_EQ(shown.messages[1].text, "question");
  EXPECT_EQ(shown.saveRequests.size(), 1u);
  EXPECT_EQ(held.heldCount(), 2u);

  held.StopHolding();
  EXPECT_EQ(held.ShowMessage("after", "c3", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_EQ(shown.messages.size(), 3u);
  while (auto message = held.TakeHeld()) held.ShowNow(*message);
  ASSERT_EQ(shown.messages.size(), 5u);
  EXPECT_EQ(shown.messages[3].text, "first");
  EXPECT_EQ(shown.messages[3].caption, "c1");
  EXPECT_EQ(shown.messages[3].buttons, MessageButtons::Ok);
  EXPECT_EQ(shown.messages[4].text, "second");
  EXPECT_EQ(held.heldCount(), 0u);
}

}  // namespace
}  // namespace quandel::testing
