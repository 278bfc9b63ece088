// How the main window behaves for its user: opening, the core group (list by shape, selection, input
// modes, adding and removing), saving and loading designs, closing. Written against DialogHarness, so
// the same expectations run on the in-memory controls and on the real Qt widgets.
#include "tests/dialog_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "files/design_file.h"
#include "files/design_record.h"
#include "res/resource_ids.h"

namespace quandel::testing {

std::string SampleCatalogue() {
  return Entry("EI 28.0/17.0/10.7/7.2 PC40", "90.00", "60.00", "48.0", "5.000", "2300") +
         Entry("E 42/21/15 N27", "178.00", "216.00", "97.0", "17.300", "1800") +
         Entry("ER 11/2.5/6 N87", "11.90", "8.00", "14.7", "0.174", "1500") +
         Entry("ETD 29 N87", "76.00", "72.00", "72.0", "5.470", "1800") +
         Entry("E 13/7/4 N87", "12.40", "21.02", "29.6", "0.367", "1615") +
         Entry("E 65/32/27 N87", "535.00", "457.42", "147.0", "78.650", "1727") +
         Entry("E 20/10/6 N87", "32.00", "40.00", "46.0", "1.490", "1600") +
         Entry("Ring 20 N87", "20.00", "150.00", "50.0", "1.000", "2200");
}

void DialogBehaviour::SetUp() {
  folder_ = std::make_unique<TempFolder>();
  folder_->Write(kCatalogueFileName, SampleCatalogue());
}

DialogHarness& DialogBehaviour::Open() {
  harness_ = GetParam()(folder_->path());
  harness_->dialog().OnInitDialog();
  return *harness_;
}

std::vector<std::string> DialogBehaviour::ListItems() {
  std::vector<std::string> items;
  Controls& c = harness_->controls();
  for (int i = 0; i < c.GetCount(IDC_CORE_LIST); ++i) items.push_back(c.GetItemText(IDC_CORE_LIST, i));
  return items;
}

std::vector<std::string> DialogBehaviour::MessageTexts() {
  std::vector<std::string> texts;
  for (const RecordedMessage& m : harness_->prompts.messages) texts.push_back(Cp1251ToUtf8(m.text));
  return texts;
}

namespace {

constexpr int kCoreEdits[] = {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H,
                              IDC_DIM_I, IDC_AE,    IDC_AN,    IDC_LE,    IDC_VE,    IDC_MU};

std::vector<int> EnabledCoreEdits(Controls& c) {
  std::vector<int> enabled;
  for (int id : kCoreEdits)
    if (c.IsEnabled(id)) enabled.push_back(id);
  return enabled;
}

TEST_P(DialogBehaviour, FirstStartSelectsTheDefaultCoreAndCalculatesIt) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  EXPECT_TRUE(h.prompts.messages.empty()) << MessageTexts().front();
  EXPECT_TRUE(c.IsChecked(IDC_SHAPE_EI));
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"EI 28.0/17.0/10.7/7.2 PC40"}));
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_EQ(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL)), "PC40");
  EXPECT_EQ(c.GetText(IDC_AE), "90.00");
  EXPECT_EQ(c.GetText(IDC_MU), "2300");
  EXPECT_FALSE(c.GetText(IDC_TURNS).empty());
  EXPECT_EQ(c.GetText(IDC_IOUT), "6.8");  // the first calculation turned the comma into a point
  EXPECT_EQ(c.GetText(IDC_SKIN), "");
  EXPECT_TRUE(EnabledCoreEdits(c).empty());
  EXPECT_TRUE(c.IsEnabled(IDC_RDS));
  EXPECT_FALSE(c.IsEnabled(IDC_USAT));
  EXPECT_EQ(Cp1251ToUtf8(c.GetToolText(IDC_AL)).rfind("Эффективная магнитная проницаемость ", 0), 0u);
}

TEST_P(DialogBehaviour, AMissingCatalogueIsReportedAndNothingIsCalculated) {
  std::remove(folder_->File(kCatalogueFileName).c_str());
  DialogHarness& h = Open();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"В папке с программой отсутствует файл базы данных сердечников!"}));
  EXPECT_EQ(h.controls().GetCount(IDC_CORE_LIST), 0);
  EXPECT_EQ(h.controls().GetText(IDC_TURNS), "");
}

TEST_P(DialogBehaviour, EachShapeListsItsOwnCoresSorted) {
  DialogHarness& h = Open();
  const struct {
    int radio;
    std::vector<std::string> items;
  } cases[] = {
      {IDC_SHAPE_E, {"E 13/7/4 N87", "E 20/10/6 N87", "E 42/21/15 N27", "E 65/32/27 N87"}},
      {IDC_SHAPE_ER, {"ER 11/2.5/6 N87"}},
      {IDC_SHAPE_ETD, {"ETD 29 N87"}},
      {IDC_SHAPE_OTHER, {"Ring 20 N87"}},
      {IDC_SHAPE_EI, {"EI 28.0/17.0/10.7/7.2 PC40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    h.Click(c.radio);
    EXPECT_EQ(ListItems(), c.items);
    EXPECT_EQ(h.controls().GetCurSel(IDC_CORE_LIST), 0);
  }
}

TEST_P(DialogBehaviour, AShapeChangeKeepsTheListPositionNotTheCore) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_E);
  h.Pick(IDC_CORE_LIST, 2);  // E 42/21/15 N27
  EXPECT_EQ(c.GetText(IDC_AE), "178.00");
  EXPECT_EQ(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL)), "N27");
  const int paintsBefore = 0;
  (void)paintsBefore;
  h.Click(IDC_SHAPE_ER);  // one item: position 2 is too far, the first is taken
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "ER 11/2.5/6 N87");
  EXPECT_EQ(c.GetText(IDC_AE), "11.90");
  EXPECT_EQ(h.dialog().m_nCoreIndex, 0);

  h.Click(IDC_SHAPE_E);
  h.Pick(IDC_CORE_LIST, 3);
  // A shape with no cores: nothing selected, nothing calculated, and the position is lost.
  folder_->Write(kCatalogueFileName, SampleCatalogue());
  h.dialog().m_strBaseCores = Entry("E 1 N87", "1", "1", "1", "1", "1");
  const std::string turnsBefore = c.GetText(IDC_TURNS);
  h.Click(IDC_SHAPE_ER);
  EXPECT_EQ(c.GetCount(IDC_CORE_LIST), 0);
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "");
  EXPECT_EQ(h.dialog().m_nCoreIndex, -1);
  EXPECT_EQ(c.GetText(IDC_TURNS), turnsBefore);
  h.Click(IDC_SHAPE_E);  // -1 survives: nothing is selected until the user picks a core
  EXPECT_EQ(c.GetCurSel(IDC_CORE_LIST), -1);
}

TEST_P(DialogBehaviour, MaterialComesFromTheCoreNameAndCanBeChosenByHand) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_OTHER);  // "Ring 20 N87"
  EXPECT_EQ(h.dialog().m_strMaterial, "N87");
  h.Pick(IDC_MATERIAL, 3);
  EXPECT_EQ(Cp1251ToUtf8(h.dialog().m_strMaterial), "Россия");
  h.Click(IDOK);
  EXPECT_EQ(c.GetText(IDC_FREQ), "100");
  EXPECT_EQ(Cp1251ToUtf8(c.GetText(IDC_BLIMIT)), "(не более 0.150 T)");
}

TEST_P(DialogBehaviour, TypingIntoTheCoreListIsUndoneInTheNormalMode) {
  DialogHarness& h = Open();
  h.Type(IDC_CORE_LIST, "X");
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "EI 28.0/17.0/10.7/7.2 PC40");
}

TEST_P(DialogBehaviour, SwitchModelRadiosEnableTheirEditAtOnce) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_MODEL_USAT);
  EXPECT_TRUE(c.IsEnabled(IDC_USAT));
  EXPECT_FALSE(c.IsEnabled(IDC_RDS));
  EXPECT_EQ(h.dialog().m_nSwitchModel, kByChannelResistance);  // follows at the next exchange
  h.Click(IDOK);
  EXPECT_EQ(h.dialog().m_nSwitchModel, kBySaturationVoltage);
  h.Click(IDC_MODEL_RDS);
  EXPECT_FALSE(c.IsEnabled(IDC_USAT));
  EXPECT_TRUE(c.IsEnabled(IDC_RDS));
}

TEST_P(DialogBehaviour, InputModesSwitchTheEditBoxes) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  const std::vector<int> dimsEI = {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H, IDC_DIM_I, IDC_MU};
  const std::vector<int> data = {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU};

  h.Click(IDC_ADD_BY_DIMENSIONS);  // shape EI: the I plate too
  EXPECT_EQ(EnabledCoreEdits(c), dimsEI);
  EXPECT_EQ(c.GetText(IDC_AE), "");
  EXPECT_EQ(c.GetText(IDC_MU), "");
  EXPECT_EQ(c.GetCurSel(IDC_CORE_LIST), -1);
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "");
  h.Type(IDC_CORE_LIST, "new core");  // the name of a new core may be typed now
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "new core");

  h.Click(IDC_ADD_BY_DATA);
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
  EXPECT_EQ(EnabledCoreEdits(c), (std::vector<int>{IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU}));
  (void)data;

  h.Pick(IDC_CORE_LIST, 0);  // in the data mode a picked core fills the data boxes
  EXPECT_EQ(c.GetText(IDC_AE), "90.00");
  EXPECT_TRUE(c.IsChecked(IDC_ADD_BY_DATA));

  h.Click(IDC_ADD_BY_DATA);  // back to normal: the core is applied again
  EXPECT_TRUE(EnabledCoreEdits(c).empty());
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "EI 28.0/17.0/10.7/7.2 PC40");

  h.Click(IDC_SHAPE_E);
  h.Click(IDC_ADD_BY_DIMENSIONS);  // shape E: no I plate
  EXPECT_EQ(EnabledCoreEdits(c), (std::vector<int>{IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H, IDC_MU}));
  h.Pick(IDC_CORE_LIST, 1);  // picking a core restarts the dimension mode afresh
  EXPECT_TRUE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
  EXPECT_EQ(c.GetCurSel(IDC_CORE_LIST), -1);
  EXPECT_EQ(c.GetText(IDC_AE), "");

  h.Click(IDC_SHAPE_OTHER);  // another shape ends the dimension mode
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
  EXPECT_TRUE(EnabledCoreEdits(c).empty());

  h.Click(IDC_ADD_BY_DIMENSIONS);  // refused for another shape
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
  EXPECT_EQ(c.GetCurSel(IDC_CORE_LIST), -1);
}

TEST_P(DialogBehaviour, AddingByDataAppendsTheEntryAndSelectsIt) {
  folder_->Write(kCatalogueFileName, Entry("E 42/21/15 N27", "178.00", "216.00", "97.0", "17.300", "1800"));
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_ADD_BY_DATA);
  h.Pick(IDC_MATERIAL, 2);  // PC40
  h.Type(IDC_CORE_LIST, "28.0/17.0/10.7/7.2");
  h.Type(IDC_AE, "90");
  h.Type(IDC_AN, "60,5");
  h.Type(IDC_LE, "48");
  h.Type(IDC_VE, "");
  h.Type(IDC_MU, "2300");
  h.prompts.messages.clear();
  h.Click(IDC_ADD_CORE);
  EXPECT_TRUE(h.prompts.messages.empty());
  EXPECT_EQ(folder_->Read(kCatalogueFileName),
            Entry("E 42/21/15 N27", "178.00", "216.00", "97.0", "17.300", "1800") +
                Entry("EI 28.0/17.0/10.7/7.2 PC40", "90", "60,5", "48", "", "2300"));
  EXPECT_EQ(h.dialog().m_strBaseCores, folder_->Read(kCatalogueFileName));
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DATA));
  EXPECT_TRUE(EnabledCoreEdits(c).empty());
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_EQ(c.GetText(IDC_AN), "60.5");  // read back from the catalogue and calculated
  EXPECT_FALSE(c.GetText(IDC_TURNS).empty());
}

TEST_P(DialogBehaviour, AddingByDimensionsComputesTheCoreData) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_E);
  h.Click(IDC_ADD_BY_DIMENSIONS);
  h.Pick(IDC_MATERIAL, 1);  // N87
  h.Type(IDC_CORE_LIST, "42/21/15");
  const struct {
    int id;
    const char* text;
  } dims[] = {{IDC_DIM_A, "42"}, {IDC_DIM_B, "30"}, {IDC_DIM_C, "15"}, {IDC_DIM_D, "12"},
              {IDC_DIM_H, "21"}, {IDC_DIM_LOW_H, "15"}, {IDC_MU, "1800"}};
  for (const auto& d : dims) h.Type(d.id, d.text);
  h.prompts.messages.clear();
  h.Click(IDC_ADD_CORE);
  EXPECT_TRUE(h.prompts.messages.empty());
  const std::string entry = Entry("E 42/21/15 N87", "180.00", "216.00", "96.0", "18.360", "1800");
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue() + entry);
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "E 42/21/15 N87");
  EXPECT_EQ(c.GetText(IDC_LE), "96.0");
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
}

TEST_P(DialogBehaviour, MissingInputsStopAnAdditionBeforeAnythingChanges) {
  const struct {
    const char* name;
    bool byDimensions;
    const char* coreName;
    const char* mu;
    const char* dimD;
    const char* message;
  } cases[] = {
      {"no permeability", false, "X", "", "", " Вы забыли перед добавлением ввести магнитную проницаемость"},
      {"no name", false, "", "1000", "", " Вы забыли перед добавлением ввести название сердечника"},
      {"no D for an E core", true, "X", "1000", "", " Вы забыли перед добавлением ввести все размеры"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DialogHarness& h = Open();
    h.Click(IDC_SHAPE_E);
    h.Click(k.byDimensions ? IDC_ADD_BY_DIMENSIONS : IDC_ADD_BY_DATA);
    h.Type(IDC_CORE_LIST, k.coreName);
    h.Type(IDC_MU, k.mu);
    for (int id : {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_H, IDC_DIM_LOW_H}) h.Type(id, "10");
    h.Type(IDC_DIM_D, k.dimD);
    h.prompts.messages.clear();
    h.Click(IDC_ADD_CORE);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{k.message}));
    EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
    EXPECT_TRUE(h.controls().IsChecked(k.byDimensions ? IDC_ADD_BY_DIMENSIONS : IDC_ADD_BY_DATA));
    EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), k.coreName);
  }
}

TEST_P(DialogBehaviour, AddInTheNormalModeDoesNothing) {
  DialogHarness& h = Open();
  h.Click(IDC_SHAPE_E);
  h.prompts.messages.clear();
  h.Click(IDC_ADD_CORE);
  EXPECT_TRUE(h.prompts.messages.empty());
  EXPECT_EQ(h.files.writes, 0);
}

TEST_P(DialogBehaviour, AFailedCatalogueWriteKeepsTheOldFileAndSaysWhy) {
  DialogHarness& h = Open();
  h.Click(IDC_ADD_BY_DATA);
  h.Type(IDC_CORE_LIST, "New");
  h.Type(IDC_MU, "1000");
  h.files.failWrites = true;
  h.Click(IDC_ADD_CORE);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("BaseCores.txt"), std::string::npos);
  EXPECT_NE(MessageTexts()[0].find("на диске нет свободного места"), std::string::npos);
  EXPECT_NE(MessageTexts()[0].find("Сердечник не добавлен."), std::string::npos);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
  EXPECT_TRUE(h.controls().IsChecked(IDC_ADD_BY_DATA));  // the operation ends at the failed write
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "New");
  // Memory stays as the disk is, so pressing again once the disk has room adds the core once.
  EXPECT_EQ(h.dialog().m_strBaseCores, SampleCatalogue());
  h.files.failWrites = false;
  h.Click(IDC_ADD_CORE);
  const std::string once = SampleCatalogue() + Entry("EI New PC40", "", "", "", "", "1000");
  EXPECT_EQ(folder_->Read(kCatalogueFileName), once);
  EXPECT_EQ(h.dialog().m_strBaseCores, once);
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "EI New PC40");
}

TEST_P(DialogBehaviour, RemovingAsksFirstAndCutsTheWholeEntry) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_E);
  h.Pick(IDC_CORE_LIST, 1);  // E 20/10/6 N87
  h.prompts.messages.clear();
  h.prompts.answers.push_back(MessageAnswer::Cancel);
  h.Click(IDC_DELETE_CORE);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Вы уверены в удалении этого сердечника из базы?"}));
  EXPECT_EQ(h.prompts.messages[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());

  h.prompts.answers.push_back(MessageAnswer::Ok);
  h.Click(IDC_DELETE_CORE);
  std::string expected = SampleCatalogue();
  const std::string removed = Entry("E 20/10/6 N87", "32.00", "40.00", "46.0", "1.490", "1600");
  expected.erase(expected.find(removed), removed.size());
  EXPECT_EQ(folder_->Read(kCatalogueFileName), expected);
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"E 13/7/4 N87", "E 42/21/15 N27", "E 65/32/27 N87"}));
  EXPECT_EQ(c.GetCurSel(IDC_CORE_LIST), -1);
  EXPECT_EQ(c.GetText(IDC_AE), "32.00");  // the fields keep the removed core's values

  // With nothing selected the question is still asked, and nothing changes.
  h.prompts.answers.push_back(MessageAnswer::Ok);
  h.Click(IDC_DELETE_CORE);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), expected);
}

TEST_P(DialogBehaviour, SaveChangeEverythingLoadBringsTheDesignBack) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_E);
  h.Pick(IDC_CORE_LIST, 2);  // E 42/21/15 N27
  h.prompts.messages.clear();
  const std::string file = folder_->File("design.sav");
  h.prompts.savePaths.push_back(folder_->File("design"));  // ".sav" is appended
  h.Click(IDC_SAVE);
  ASSERT_EQ(h.prompts.saveRequests.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(h.prompts.saveRequests[0].initialName), "E 42x21x15 N27 100кГц, 10.8В, 19Вх6.8А");
  EXPECT_EQ(Cp1251ToUtf8(h.prompts.saveRequests[0].title), "Сохранить как . . .");
  EXPECT_EQ(h.prompts.saveRequests[0].defaultExtension, "sav");
  EXPECT_TRUE(folder_->Exists("design.sav"));

  const int inputs[] = {IDC_FREQ, IDC_J, IDC_RDS, IDC_VIN_MIN, IDC_VIN_MAX, IDC_VOUT,
                        IDC_IOUT, IDC_RIPPLE, IDC_VDIODE, IDC_WIRE_D, IDC_GAP};
  std::vector<std::string> saved;
  for (int id : inputs) saved.push_back(c.GetText(id));
  for (int id : inputs) h.Type(id, "7");
  h.Click(IDC_MODEL_USAT);
  h.Type(IDC_USAT, "2");
  h.Click(IDC_STEP_DOWN);
  h.Click(IDC_SHAPE_ETD);

  h.prompts.openPaths.push_back(file);
  h.Click(IDC_LOAD);
  ASSERT_EQ(h.prompts.openRequests.size(), 1u);
  EXPECT_TRUE(h.prompts.openRequests[0].mustExist);
  EXPECT_EQ(h.prompts.openRequests[0].filters.size(), 2u);
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(c.GetText(inputs[i]), saved[i]) << inputs[i];
  h.prompts.messages.clear();
  EXPECT_TRUE(c.IsChecked(IDC_SHAPE_E));
  EXPECT_TRUE(c.IsChecked(IDC_STEP_UP));
  EXPECT_TRUE(c.IsChecked(IDC_MODEL_RDS));
  EXPECT_TRUE(c.IsEnabled(IDC_RDS));
  EXPECT_FALSE(c.IsEnabled(IDC_USAT));
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "E 42/21/15 N27");
  EXPECT_EQ(c.GetText(IDC_AE), "178.00");
}

TEST_P(DialogBehaviour, SavedDesignsAndTheSettingsFileAreInterchangeable) {
  {
    DialogHarness& h = Open();
    h.Click(IDC_SHAPE_ETD);
    h.Type(IDC_VOUT, "21");
    h.prompts.savePaths.push_back(folder_->File("etd.sav"));
    h.Click(IDC_SAVE);
  }
  // A saved design copied to the settings name is restored at the next start.
  folder_->Write(kSettingsFileName, folder_->Read("etd.sav"));
  DialogHarness& h = Open();
  EXPECT_TRUE(h.controls().IsChecked(IDC_SHAPE_ETD));
  EXPECT_EQ(h.controls().GetText(IDC_VOUT), "21");
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "ETD 29 N87");
  // And a settings file under a ".sav" name loads like a saved design.
  h.Click(IDC_SHAPE_E);
  h.Type(IDC_VOUT, "5");
  DesignRecord record;
  record.shape = 2;
  record.vout = "33";
  record.coreName = "er 11";  // letter case and the end of the name do not matter
  folder_->Write("settings-copy.sav", EncodeDesignRecord(record));
  h.prompts.openPaths.push_back(folder_->File("settings-copy.sav"));
  h.Click(IDC_LOAD);
  EXPECT_TRUE(h.controls().IsChecked(IDC_SHAPE_ER));
  EXPECT_EQ(h.controls().GetText(IDC_VOUT), "33");
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "ER 11/2.5/6 N87");
}

TEST_P(DialogBehaviour, TheProposedNameIsAFileNameOfAtMost253Bytes) {
  DialogHarness& h = Open();
  // A core name of any length and with any separator still proposes a plain file name.
  h.dialog().m_strCoreName = std::string(300, 'W') + "/..\\x\x01";
  h.dialog().m_strFreq = "100/../../etc";
  const std::string name = h.dialog().ProposedFileName();
  EXPECT_EQ(name.size(), 253u);
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find('\\'), std::string::npos);
  EXPECT_EQ(name.find('\x01'), std::string::npos);
  // The default core: every "/" becomes the letter x.
  h.dialog().m_strCoreName = "EI 28.0/17.0/10.7/7.2 PC40";
  h.dialog().m_strFreq = "100";
  EXPECT_EQ(Cp1251ToUtf8(h.dialog().ProposedFileName()), "EI 28.0x17.0x10.7x7.2 PC40 100кГц, 10.8В, 19Вх6.8А");
}

TEST_P(DialogBehaviour, AFailedSaveIsReportedAndLeavesNoFile) {
  DialogHarness& h = Open();
  h.prompts.messages.clear();
  h.files.failWrites = true;
  h.prompts.savePaths.push_back(folder_->File("design.SAV"));  // any letter case counts as ".sav"
  h.Click(IDC_SAVE);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("design.SAV"), std::string::npos);
  EXPECT_NE(MessageTexts()[0].find("на диске нет свободного места"), std::string::npos);
  EXPECT_FALSE(folder_->Exists("design.SAV"));
  // A cancelled save dialog writes nothing.
  h.files.failWrites = false;
  const int writes = h.files.writes;
  h.Click(IDC_SAVE);
  EXPECT_EQ(h.files.writes, writes);
}

TEST_P(DialogBehaviour, ALoadOfADamagedFileChangesNothing) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Type(IDC_GAP, "0,9");
  folder_->Write("bad.sav", std::string("\x01\x00\x00\x00\x00\x00", 6));
  h.prompts.openPaths.push_back(folder_->File("bad.sav"));
  h.Click(IDC_LOAD);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("bad.sav"), std::string::npos);
  EXPECT_EQ(c.GetText(IDC_GAP), "0,9");
  EXPECT_TRUE(c.IsChecked(IDC_SHAPE_EI));
  // A cancelled dialog changes nothing but the focus.
  h.Click(IDC_LOAD);
  EXPECT_EQ(c.GetText(IDC_GAP), "0,9");
}

TEST_P(DialogBehaviour, ClosingWritesTheSettingsAndTheNextStartRestoresThem) {
  {
    DialogHarness& h = Open();
    h.Click(IDC_SHAPE_E);
    h.Pick(IDC_CORE_LIST, 3);  // E 65/32/27 N87
    h.Type(IDC_VOUT, "24");
    h.Click(IDC_STEP_DOWN);
    h.Click(IDCANCEL);
  }
  DesignRecord written;
  ASSERT_TRUE(DecodeDesignRecord(folder_->Read(kSettingsFileName), written, nullptr));
  EXPECT_EQ(written.vout, "24");
  EXPECT_EQ(written.coreName, "E 65/32/27 N87");
  EXPECT_EQ(written.shape, 0);
  EXPECT_EQ(written.topology, 1);

  DialogHarness& again = Open();
  EXPECT_TRUE(again.controls().IsChecked(IDC_SHAPE_E));
  EXPECT_TRUE(again.controls().IsChecked(IDC_STEP_DOWN));
  EXPECT_EQ(again.controls().GetText(IDC_VOUT), "24");
  EXPECT_EQ(again.controls().GetText(IDC_CORE_LIST), "E 65/32/27 N87");
}

TEST_P(DialogBehaviour, ClosingAFreshWindowWritesTheDefaultRecordByteForByte) {
  // Without a catalogue nothing is calculated, so the window closes on the sheet's own defaults.
  std::remove(folder_->File(kCatalogueFileName).c_str());
  DialogHarness& h = Open();
  h.Click(IDCANCEL);
  const std::string expected = std::string("\x01\0\0\0" "\0\0\0\0" "\x01\0\0\0", 12) +
                               std::string(1, '\0') + "\x03" "100" "\x01" "5" + std::string(1, '\0') +
                               "\x05" "0,008" "\x01" "1" "\x04" "10.8" "\x04" "14.4" "\x02" "19" "\x03" "6,8"
                               "\x03" "200" "\x03" "0,6" "\x04" "0,63" "\x03" "0,5" + std::string(1, '\0');
  EXPECT_EQ(folder_->Read(kSettingsFileName), expected);
}

TEST_P(DialogBehaviour, ADamagedSettingsFileStartsOnTheDefaultsWithOneMessage) {
  DesignRecord record;
  record.shape = 0;
  record.vout = "48";
  std::string bytes = EncodeDesignRecord(record);
  for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), bytes.substr(0, 12) + "\xFF\xFF\xFF"}) {
    folder_->Write(kSettingsFileName, damaged);
    DialogHarness& h = Open();
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find("Quandel.ini"), std::string::npos);
    EXPECT_EQ(h.controls().GetText(IDC_VOUT), "19");
    EXPECT_TRUE(h.controls().IsChecked(IDC_SHAPE_EI));
  }
}

TEST_P(DialogBehaviour, AFailedSettingsWriteIsReportedAndTheWindowClosesAnyway) {
  folder_->Write(kSettingsFileName, "old");
  DialogHarness& h = Open();
  h.prompts.messages.clear();  // the damaged file was reported at the start
  h.files.failWrites = true;
  h.Click(IDCANCEL);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("Quandel.ini"), std::string::npos);
  EXPECT_EQ(folder_->Read(kSettingsFileName), "old");
}


// ---- several programs on one folder, protected and unreadable files, links ----

// Adds a core by its data as a user would: the data box, the name, mu, then "Добавить в базу".
void AddByData(DialogHarness& h, const std::string& name, const std::string& mu) {
  if (!h.controls().IsChecked(IDC_ADD_BY_DATA)) h.Click(IDC_ADD_BY_DATA);
  h.Type(IDC_CORE_LIST, name);
  h.Type(IDC_MU, mu);
  h.Click(IDC_ADD_CORE);
}

// Picks the list item that is exactly `item` and removes it, answering OK.
void RemoveItem(DialogHarness& h, const std::string& item) {
  Controls& c = h.controls();
  for (int i = 0; i < c.GetCount(IDC_CORE_LIST); ++i) {
    if (c.GetItemText(IDC_CORE_LIST, i) != item) continue;
    h.Pick(IDC_CORE_LIST, i);
    h.prompts.answers.push_back(MessageAnswer::Ok);
    h.Click(IDC_DELETE_CORE);
    return;
  }
  ADD_FAILURE() << "no list item " << item;
}

std::vector<std::string> ItemsOf(Controls& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.GetCount(IDC_CORE_LIST); ++i) items.push_back(c.GetItemText(IDC_CORE_LIST, i));
  return items;
}

TEST_P(DialogBehaviour, TwoWindowsOnOneFolderKeepEachOthersChanges) {
  DialogHarness& a = Open();
  // The second program: another window (here headless, as quandel-calc is) opened on the same folder.
  std::unique_ptr<DialogHarness> b = MakeMemoryHarness(folder_->path());
  b->dialog().OnInitDialog();

  AddByData(a, "X", "1000");
  AddByData(*b, "Y", "1100");
  const std::string x = Entry("EI X PC40", "", "", "", "", "1000");
  const std::string y = Entry("EI Y PC40", "", "", "", "", "1100");
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue() + x + y);
  // The second window now shows what the first one added.
  EXPECT_EQ(ItemsOf(b->controls()), (std::vector<std::string>{"EI 28.0/17.0/10.7/7.2 PC40", "EI X PC40", "EI Y PC40"}));
  EXPECT_EQ(b->controls().GetText(IDC_CORE_LIST), "EI Y PC40");

  // Removals come from the file as it is now too: A removes X, and Y (which A never read) stays.
  RemoveItem(a, "EI X PC40");
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue() + y);
  EXPECT_EQ(a.dialog().m_strBaseCores, SampleCatalogue() + y);
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"EI 28.0/17.0/10.7/7.2 PC40", "EI Y PC40"}));

  // B still lists X: removing it removes nothing and says so.
  b->prompts.messages.clear();
  const int writes = b->files.writes;
  RemoveItem(*b, "EI X PC40");
  ASSERT_EQ(b->prompts.messages.size(), 2u);
  EXPECT_EQ(Cp1251ToUtf8(b->prompts.messages[1].text), "Сердечник «EI X PC40» уже удалён из базы другой программой.");
  EXPECT_EQ(b->files.writes, writes);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue() + y);
  EXPECT_EQ(ItemsOf(b->controls()), (std::vector<std::string>{"EI 28.0/17.0/10.7/7.2 PC40", "EI Y PC40"}));
  EXPECT_EQ(b->controls().GetCurSel(IDC_CORE_LIST), -1);
}

TEST_P(DialogBehaviour, ARemovalKeepsTheSelectionWhereTheNameIsStillListed) {
  // The same name twice: removing cuts the first entry, and the item stays selected for the second.
  const std::string twice = Entry("ETD 29 N87", "77.00", "73.00", "73.0", "5.500", "1900");
  folder_->Write(kCatalogueFileName, SampleCatalogue() + twice);
  DialogHarness& h = Open();
  h.Click(IDC_SHAPE_ETD);
  RemoveItem(h, "ETD 29 N87");
  std::string expected = SampleCatalogue() + twice;
  const std::string first = Entry("ETD 29 N87", "76.00", "72.00", "72.0", "5.470", "1800");
  expected.erase(expected.find(first), first.size());
  EXPECT_EQ(folder_->Read(kCatalogueFileName), expected);
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"ETD 29 N87"}));
  EXPECT_EQ(h.controls().GetCurSel(IDC_CORE_LIST), 0);
  EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "ETD 29 N87");
  EXPECT_EQ(h.dialog().m_strCoreName, "ETD 29 N87");
}

TEST_P(DialogBehaviour, AnUnreadableCatalogueIsReportedAndNeverReplaced) {
  // Root reads every file, so the file store plays the part of a file of another owner with mode 0600.
  harness_ = GetParam()(folder_->path());
  DialogHarness& h = *harness_;
  h.files.unreadable = folder_->File(kCatalogueFileName);
  h.dialog().OnInitDialog();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0],
            "Не удаётся прочитать файл базы данных сердечников «BaseCores.txt».\nПричина: нет прав на чтение.\n"
            "Пока файл недоступен, сердечники не добавляются и не удаляются.");
  EXPECT_EQ(h.controls().GetCount(IDC_CORE_LIST), 0);

  h.prompts.messages.clear();
  AddByData(h, "X", "1000");
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0],
            "Не удаётся прочитать файл базы данных сердечников «BaseCores.txt».\nПричина: нет прав на чтение.\n"
            "Сердечник не добавлен.");
  EXPECT_EQ(h.files.writes, 0);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
  EXPECT_TRUE(h.controls().IsChecked(IDC_ADD_BY_DATA));

  // A window that read the file before it became unreadable cannot remove from it either.
  h.files.unreadable.clear();
  DialogHarness& again = Open();
  again.files.unreadable = folder_->File(kCatalogueFileName);
  again.prompts.messages.clear();
  RemoveItem(again, "EI 28.0/17.0/10.7/7.2 PC40");
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_NE(MessageTexts()[1].find("Сердечник не удалён."), std::string::npos);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"EI 28.0/17.0/10.7/7.2 PC40"}));
}

TEST_P(DialogBehaviour, AReadOnlyFileIsNeverReplaced) {
  // The permission bits decide, so this holds for root too.
  const std::string catalogue = folder_->File(kCatalogueFileName), settings = folder_->File(kSettingsFileName);
  ASSERT_EQ(::chmod(catalogue.c_str(), 0444), 0);
  DialogHarness& h = Open();
  h.prompts.messages.clear();
  AddByData(h, "X", "1000");
  RemoveItem(h, "EI 28.0/17.0/10.7/7.2 PC40");
  const std::string refused = "Не удалось записать файл базы данных сердечников «BaseCores.txt».\n"
                              "Причина: файл защищён от записи.\nФайл на диске остался прежним. ";
  ASSERT_EQ(MessageTexts().size(), 3u);  // the addition's refusal, the question, the removal's refusal
  EXPECT_EQ(MessageTexts()[0], refused + "Сердечник не добавлен.");
  EXPECT_EQ(MessageTexts()[2], refused + "Сердечник не удалён.");
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
  EXPECT_EQ(h.dialog().m_strBaseCores, SampleCatalogue());

  folder_->Write(kSettingsFileName, EncodeDesignRecord(DesignRecord()));
  const std::string before = folder_->Read(kSettingsFileName);
  ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
  h.prompts.messages.clear();
  h.Click(IDCANCEL);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "Не удалось записать файл настроек «Quandel.ini».\nПричина: файл защищён от записи.\n"
                               "Последние исходные данные не сохранены.");
  EXPECT_EQ(folder_->Read(kSettingsFileName), before);
  struct stat st {};
  ASSERT_EQ(::stat(settings.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_P(DialogBehaviour, ACatalogueLinkStaysALinkAndADanglingOneGetsItsFile) {
  ASSERT_EQ(::mkdir(folder_->File("shared").c_str(), 0755), 0);
  std::remove(folder_->File(kCatalogueFileName).c_str());
  ASSERT_EQ(::symlink("shared/cores.txt", folder_->File(kCatalogueFileName).c_str()), 0);
  DialogHarness& h = Open();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"В папке с программой отсутствует файл базы данных сердечников!"}));
  for (const char* name : {"X", "Y"}) {
    h.Click(IDC_ADD_BY_DATA);
    h.Pick(IDC_MATERIAL, 2);  // PC40
    AddByData(h, name, name[0] == 'X' ? "1000" : "1100");
  }
  struct stat st {};
  ASSERT_EQ(::lstat(folder_->File(kCatalogueFileName).c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(folder_->Read("shared/cores.txt"),
            Entry("EI X PC40", "", "", "", "", "1000") + Entry("EI Y PC40", "", "", "", "", "1100"));
}

// ---- designs that come back whole ----

TEST_P(DialogBehaviour, ASavedDesignBringsBackTheMaterialChosenByHand) {
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Pick(IDC_MATERIAL, 3);  // Россия on the PC40 core
  h.Click(IDOK);
  const std::string russianLimit = c.GetText(IDC_BLIMIT);
  h.prompts.savePaths.push_back(folder_->File("russia.sav"));
  h.Click(IDC_SAVE);
  SavedDesign saved;
  ASSERT_TRUE(DecodeSavedDesign(folder_->Read("russia.sav"), saved, nullptr));
  ASSERT_TRUE(saved.tail.has_value());
  EXPECT_EQ(Cp1251ToUtf8(saved.tail->material), "Россия");
  EXPECT_EQ(saved.tail->coreName, "EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_EQ(saved.tail->ae, "90.00");

  h.Pick(IDC_MATERIAL, 2);  // PC40 again: another flux limit
  h.Click(IDOK);
  ASSERT_NE(c.GetText(IDC_BLIMIT), russianLimit);
  h.prompts.messages.clear();
  h.prompts.openPaths.push_back(folder_->File("russia.sav"));
  h.Click(IDC_LOAD);
  EXPECT_EQ(Cp1251ToUtf8(h.dialog().m_strMaterial), "Россия");
  EXPECT_EQ(Cp1251ToUtf8(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL))), "Россия");
  EXPECT_EQ(c.GetText(IDC_BLIMIT), russianLimit);
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), "EI 28.0/17.0/10.7/7.2 PC40");
}

// The measured ferrites follow the four in the material list; a core named with one as its last word selects
// it, and a saved design brings it back with the flux limit it was calculated with.
TEST_P(DialogBehaviour, AMeasuredFerriteComesFromTheCoreNameAndBackFromASavedDesign) {
  folder_->Write(kCatalogueFileName,
                 SampleCatalogue() + Entry("ETD 34/17/11 3C94", "97.10", "141.00", "78.6", "7.640", "1900"));
  DialogHarness& h = Open();
  Controls& c = h.controls();
  std::vector<std::string> listed;
  for (int i = 0; i < c.GetCount(IDC_MATERIAL); ++i) listed.push_back(Cp1251ToUtf8(c.GetItemText(IDC_MATERIAL, i)));
  EXPECT_EQ(listed, (std::vector<std::string>{"N27", "N87", "PC40", "Россия", "3C90", "3C94", "3F4", "N30", "N49"}));

  h.Click(IDC_SHAPE_ETD);
  h.Pick(IDC_CORE_LIST, 1);  // after ETD 29 N87
  ASSERT_EQ(c.GetText(IDC_CORE_LIST), "ETD 34/17/11 3C94");
  EXPECT_EQ(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL)), "3C94");
  EXPECT_EQ(h.dialog().m_strMaterial, "3C94");
  const std::string limit = c.GetText(IDC_BLIMIT), loss = c.GetText(IDC_CORE_LOSS);
  h.prompts.savePaths.push_back(folder_->File("3c94.sav"));
  h.Click(IDC_SAVE);
  SavedDesign saved;
  ASSERT_TRUE(DecodeSavedDesign(folder_->Read("3c94.sav"), saved, nullptr));
  ASSERT_TRUE(saved.tail.has_value());
  EXPECT_EQ(saved.tail->material, "3C94");

  h.Pick(IDC_MATERIAL, 0);  // N27: another loss model
  h.Click(IDOK);
  ASSERT_NE(c.GetText(IDC_CORE_LOSS), loss);
  h.prompts.openPaths.push_back(folder_->File("3c94.sav"));
  h.Click(IDC_LOAD);
  EXPECT_EQ(h.dialog().m_strMaterial, "3C94");
  EXPECT_EQ(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL)), "3C94");
  EXPECT_EQ(c.GetText(IDC_BLIMIT), limit);
  EXPECT_EQ(c.GetText(IDC_CORE_LOSS), loss);
}

TEST_P(DialogBehaviour, ADesignWhoseCoreWasRemovedComesBackInTheAddByDataMode) {
  const std::string ring = Entry(W("Кольцо 16 Россия"), "9.00", "40.00", "38.0", "0.340", "2000");
  folder_->Write(kCatalogueFileName, SampleCatalogue() + ring);
  DialogHarness& h = Open();
  Controls& c = h.controls();
  h.Click(IDC_SHAPE_OTHER);
  h.Pick(IDC_CORE_LIST, 1);  // Кольцо 16 Россия: its material comes from its name
  ASSERT_EQ(Cp1251ToUtf8(c.GetText(IDC_CORE_LIST)), "Кольцо 16 Россия");
  const std::string turns = c.GetText(IDC_TURNS);
  h.prompts.savePaths.push_back(folder_->File("ring.sav"));
  h.Click(IDC_SAVE);
  RemoveItem(h, W("Кольцо 16 Россия"));
  ASSERT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue());
  h.Click(IDC_SHAPE_E);

  h.prompts.messages.clear();
  h.prompts.openPaths.push_back(folder_->File("ring.sav"));
  h.Click(IDC_LOAD);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts()[0], "Сердечника «Кольцо 16 Россия» нет в базе данных.\nЕго данные взяты из файла расчёта; "
                               "чтобы добавить его в базу, нажмите «Добавить в базу».");
  EXPECT_TRUE(c.IsChecked(IDC_SHAPE_OTHER));
  EXPECT_TRUE(c.IsChecked(IDC_ADD_BY_DATA));
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DIMENSIONS));
  EXPECT_EQ(EnabledCoreEdits(c), (std::vector<int>{IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU}));
  EXPECT_EQ(Cp1251ToUtf8(c.GetText(IDC_CORE_LIST)), "Кольцо 16");  // adding puts " Россия" on again
  EXPECT_EQ(Cp1251ToUtf8(c.GetItemText(IDC_MATERIAL, c.GetCurSel(IDC_MATERIAL))), "Россия");
  EXPECT_EQ(c.GetText(IDC_AE), "9.00");
  EXPECT_EQ(c.GetText(IDC_MU), "2000");
  EXPECT_EQ(c.GetText(IDC_TURNS), turns);  // calculated with the saved data

  // One press adds the core back under its own name, with its own data.
  h.prompts.messages.clear();
  h.Click(IDC_ADD_CORE);
  EXPECT_EQ(folder_->Read(kCatalogueFileName), SampleCatalogue() + ring);
  EXPECT_FALSE(c.IsChecked(IDC_ADD_BY_DATA));
  EXPECT_EQ(Cp1251ToUtf8(c.GetText(IDC_CORE_LIST)), "Кольцо 16 Россия");
}

TEST_P(DialogBehaviour, AFileWithoutTheDesignsOwnDataLoadsAsBefore) {
  // An 18-value file: the material comes from the catalogue core's name, and an unknown core gives no
  // message (the list position is applied).
  DialogHarness& h = Open();
  DesignRecord record;
  record.shape = 0;
  record.coreName = "E 42";
  std::string damagedTail = EncodeDesignRecord(record) + "\x0DQUANDEL-EXT 1\x03N27";  // cut short: ignored
  for (const std::string& bytes : {EncodeDesignRecord(record), damagedTail}) {
    folder_->Write("plain.sav", bytes);
    h.prompts.messages.clear();
    h.prompts.openPaths.push_back(folder_->File("plain.sav"));
    h.Click(IDC_LOAD);
    EXPECT_EQ(h.controls().GetText(IDC_CORE_LIST), "E 42/21/15 N27");
    EXPECT_EQ(h.dialog().m_strMaterial, "N27");
    EXPECT_FALSE(h.controls().IsChecked(IDC_ADD_BY_DATA));
  }
}

TEST_P(DialogBehaviour, ATextOfMoreThan64KiBMakesADamagedFile) {
  DialogHarness& h = Open();
  for (const size_t length : {size_t{65536}, size_t{65537}}) {
    SCOPED_TRACE(length);
    DesignRecord record;
    record.shape = 3;
    record.fill = std::string(length, '7');
    folder_->Write("big.sav", EncodeDesignRecord(record));
    h.Click(IDC_SHAPE_E);
    h.prompts.messages.clear();
    h.prompts.openPaths.push_back(folder_->File("big.sav"));
    h.Click(IDC_LOAD);
    const bool damaged = length > 65536;
    EXPECT_EQ(h.controls().IsChecked(IDC_SHAPE_ETD), !damaged);
    EXPECT_EQ(MessageTexts().size(), damaged ? 1u : 0u);
    if (damaged && !MessageTexts().empty()) {
      EXPECT_NE(MessageTexts()[0].find("файл повреждён или не является файлом расчёта"), std::string::npos);
    }
  }
}

TEST_P(DialogBehaviour, SelectingACoreShowsItsOwnEntryNotALongerNameHoldingIt) {
  // "[Ring EI 20 N87]" is listed under EI as "EI 20 N87", beside the real "[EI 20 N87]".
  folder_->Write(kCatalogueFileName, SampleCatalogue() + Entry("Ring EI 20 N87", "20.00", "150.00", "50.0", "1.000", "2200") +
                                         Entry("EI 20 N87", "33.00", "40.00", "42.0", "1.340", "1700"));
  DialogHarness& h = Open();
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"EI 20 N87", "EI 20 N87", "EI 28.0/17.0/10.7/7.2 PC40"}));
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    h.Pick(IDC_CORE_LIST, index);
    EXPECT_EQ(h.controls().GetText(IDC_AE), "33.00");  // the entry that "Удалить из базы" would cut
    EXPECT_EQ(h.controls().GetText(IDC_MU), "1700");
  }
}

TEST_P(DialogBehaviour, TheUnassignedByte98SurvivesTheWindow) {
  DialogHarness& h = Open();
  DesignRecord record;
  record.vout = "19\x98";
  record.coreName = "EI 28";
  folder_->Write("odd.sav", EncodeDesignRecord(record));
  h.prompts.openPaths.push_back(folder_->File("odd.sav"));
  h.Click(IDC_LOAD);
  EXPECT_EQ(h.controls().GetText(IDC_VOUT), "19\x98");
  h.prompts.savePaths.push_back(folder_->File("again.sav"));
  h.Click(IDC_SAVE);
  DesignRecord saved;
  ASSERT_TRUE(DecodeDesignRecord(folder_->Read("again.sav"), saved, nullptr));
  EXPECT_EQ(saved.vout, "19\x98");
}

}  // namespace

}  // namespace quandel::testing
