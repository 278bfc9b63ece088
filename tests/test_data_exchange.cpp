// Data exchange between the design sheet and the controls of the main window.
#include <gtest/gtest.h>

#include "res/resource_ids.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "tests/test_support.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {
namespace {

class DataExchangeTest : public ::testing::Test {
 protected:
  MemoryControls controls{MainDialogTemplate()};
  ScriptedPrompts prompts;
  testing::FailableFileStore files;
  CQuandelDlg dialog{controls, prompts, files, ""};
};

TEST_F(DataExchangeTest, AFreshSheetHoldsTheDefaultsAndBlanksThePlaceholders) {
  dialog.UpdateData(false);
  const struct {
    int id;
    const char* text;
  } cases[] = {{IDC_VIN_MIN, "10.8"}, {IDC_VIN_MAX, "14.4"}, {IDC_VOUT, "19"},   {IDC_IOUT, "6,8"},
               {IDC_RIPPLE, "200"},   {IDC_FREQ, "100"},     {IDC_RDS, "0,008"}, {IDC_USAT, "1"},
               {IDC_VDIODE, "0,6"},   {IDC_J, "5"},          {IDC_WIRE_D, "0,63"}, {IDC_GAP, "0,5"},
               {IDC_SKIN, ""},        {IDC_AL, ""},          {IDC_FILL, ""},     {IDC_DUTY_LO, ""}};
  for (const auto& c : cases) EXPECT_EQ(controls.GetText(c.id), c.text) << c.id;
  EXPECT_TRUE(controls.IsChecked(IDC_SHAPE_EI));
  EXPECT_TRUE(controls.IsChecked(IDC_STEP_UP));
  EXPECT_TRUE(controls.IsChecked(IDC_MODEL_RDS));
  EXPECT_FALSE(controls.IsChecked(IDC_MODEL_USAT));
  EXPECT_EQ(dialog.m_strLastCore, "EI 28.0/17.0/10.7/7.2 PC40");
}

TEST_F(DataExchangeTest, RadioValuesOutsideTheGroupClearEveryButtonAndReadBackAsMinusOne) {
  dialog.m_nShape = 7;
  dialog.m_nTopology = -3;
  dialog.UpdateData(false);
  for (int id : {IDC_SHAPE_E, IDC_SHAPE_EI, IDC_SHAPE_ER, IDC_SHAPE_ETD, IDC_SHAPE_OTHER, IDC_STEP_UP, IDC_STEP_DOWN})
    EXPECT_FALSE(controls.IsChecked(id)) << id;
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_nShape, -1);
  EXPECT_EQ(dialog.m_nTopology, -1);
  controls.UserClick(IDC_SHAPE_ETD);
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_nShape, 3);
}

TEST_F(DataExchangeTest, ControlsIntoFieldsTakesEveryBoundTextAndLeavesUnboundFieldsAlone) {
  dialog.UpdateData(false);
  controls.SetText(IDC_GAP, " 1,2 mm");
  controls.SetText(IDC_TURNS, "42");  // a result label is read back too
  dialog.m_strMaterial = "N27";
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_strGap, " 1,2 mm");
  EXPECT_EQ(dialog.m_strTurns, "42");
  EXPECT_EQ(dialog.m_strMaterial, "N27");
}

TEST_F(DataExchangeTest, AControlAlreadyShowingItsTextIsNotRewritten) {
  dialog.UpdateData(false);
  const int before = controls.textWrites();
  dialog.UpdateData(false);
  EXPECT_EQ(controls.textWrites(), before);
  dialog.m_strGap = "0,7";
  dialog.UpdateData(false);
  EXPECT_EQ(controls.textWrites(), before + 1);
}

}  // namespace
}  // namespace quandel
