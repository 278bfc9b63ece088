// The adviser's window on real widgets: opened from the "Анализ" menu, it ranks the catalogue for the
// main window's design; a double click on a catalogue core takes it into the main window, which then
// shows the core, the gap and the flux and fill the adviser showed; a newer design is ranked again.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "advise/core_evaluation.h"
#include "calc/number_text.h"
#include "catalogue/catalogue_text.h"
#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "shapes/shape_data_files.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/dialog/event_table.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/tradeoff_plot.h"

namespace quandel::testing {
namespace {

constexpr int kRankingTimeoutMs = 30000;

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QAction* MenuCommand(QMenuBar* bar, const QString& menuTitle, const QString& command) {
  for (QAction* entry : bar->actions()) {
    if (entry->menu() == nullptr || entry->text() != menuTitle) continue;
    for (QAction* action : entry->menu()->actions())
      if (action->text() == command) return action;
  }
  return nullptr;
}

bool WaitForRanking(AdviserWindow& adviser) {
  for (int waited = 0; waited < kRankingTimeoutMs; waited += 20) {
    if (!adviser.IsAdvising() && adviser.model()->rowCount() > 0) return true;
    QTest::qWait(20);
  }
  return false;
}

// The proxy row (as the table shows it) of a catalogue core.
int ShownRow(AdviserWindow& adviser, const char* name) {
  const int source = adviser.model()->RowOf(QString::fromUtf8(name), advise::CoreSource::kCatalogue);
  if (source < 0) return -1;
  return adviser.proxy()->mapFromSource(adviser.model()->index(source, 0)).row();
}

TEST(AdviserWindowTest, ADoubleClickTakesACatalogueCoreIntoTheMainWindow) {
  TempFolder folder;
  folder.Write(kCatalogueFileName, ShippedCatalogue());
  ScriptedPrompts prompts;
  FailableFileStore files;
  QuandelWindow window(folder.path(), &prompts, &files);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QAction* open = MenuCommand(window.menuBar(), QStringLiteral("&Анализ"), QStringLiteral("Подбор сердечника..."));
  ASSERT_NE(open, nullptr);
  open->trigger();
  auto* adviser = window.findChild<AdviserWindow*>();
  ASSERT_NE(adviser, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(adviser));
  ASSERT_TRUE(WaitForRanking(*adviser));

  // ETD 34/17/11 N87: a catalogue core of another shape than the default EI 28.
  const char* name = "ETD 34/17/11 N87";
  const int row = ShownRow(*adviser, name);
  ASSERT_GE(row, 0);
  const advise::CoreAdvice advice = *adviser->model()->AdviceAt(
      adviser->proxy()->mapToSource(adviser->proxy()->index(row, 0)).row());
  ASSERT_TRUE(advice.Feasible());
  QTableView* view = adviser->view();
  const QModelIndex cell = adviser->proxy()->index(row, kColumnCore);
  view->scrollTo(cell);
  const QPoint at = view->visualRect(cell).center();
  ASSERT_TRUE(view->viewport()->rect().contains(at));
  // A click selects the row, the second press makes it a double click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);

  QtControls& c = window.controls();
  EXPECT_TRUE(c.IsChecked(IDC_SHAPE_ETD));
  EXPECT_EQ(c.GetText(IDC_CORE_LIST), name);
  EXPECT_EQ(c.GetText(IDC_GAP), advice.figures.gapText);
  EXPECT_EQ(c.GetText(IDC_BPK), advise::ShownNumber(advice.figures.peakFluxT, 3));
  EXPECT_EQ(c.GetText(IDC_FILL).substr(0, 5), advise::ShownNumber(advice.figures.fill, 3));
  EXPECT_EQ(c.GetText(IDC_TURNS), advise::ShownNumber(advice.figures.turns, 0));
  // The same design on another core: nothing to rank again.
  EXPECT_FALSE(adviser->IsAdvising());

  // A newer design (another output current) is ranked again; the core gets another gap.
  c.SetText(IDC_IOUT, "4");
  DispatchNotification(window.dialog(), IDOK, Notification::kClicked);
  EXPECT_TRUE(adviser->IsAdvising());
  ASSERT_TRUE(WaitForRanking(*adviser));
  const int again = ShownRow(*adviser, name);
  ASSERT_GE(again, 0);
  const advise::CoreAdvice newer =
      *adviser->model()->AdviceAt(adviser->proxy()->mapToSource(adviser->proxy()->index(again, 0)).row());
  EXPECT_NE(newer.figures.gapText, advice.figures.gapText);
}

// The proxy row of the first standard core the window lists, the adviser found a gap for and the catalogue
// does not hold: taking it adds it to the catalogue.
int StandardRowToAdd(AdviserWindow& adviser, const std::string& catalogue) {
  for (int row = 0; row < adviser.model()->rowCount(); ++row) {
    const advise::AdvisedCore* core = adviser.model()->CoreAt(row);
    const advise::CoreAdvice* advice = adviser.model()->AdviceAt(row);
    if (core == nullptr || advice == nullptr || core->source != advise::CoreSource::kStandard) continue;
    if (core->listShape < 0 || !advice->Feasible() || !advice->gap.chosenMicrometres) continue;
    if (LocateCoreName(catalogue, core->catalogueName) != std::string::npos) continue;
    return adviser.proxy()->mapFromSource(adviser.model()->index(row, 0)).row();
  }
  return -1;
}

// Taking a core sets core, gap and material at once: one calculation, no message (a standard core asks
// before it is added, nothing else). One undo puts back the core, gap and material with one calculation,
// and removes the standard core the take added; the catalogue file is then as it was.
// The objective is chosen in a box (the smallest core with margin first by default); the plot shows every
// passing core with its Pareto front and rings the first choice; a click on a point selects its row.
TEST(AdviserWindowTest, TheObjectiveOrdersTheTableAndThePlotShowsTheTradeOff) {
  TempFolder folder;
  folder.Write(kCatalogueFileName, ShippedCatalogue());
  ScriptedPrompts prompts;
  FailableFileStore files;
  QuandelWindow window(folder.path(), &prompts, &files);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAction* open = MenuCommand(window.menuBar(), QStringLiteral("&Анализ"), QStringLiteral("Подбор сердечника..."));
  ASSERT_NE(open, nullptr);
  open->trigger();
  auto* adviser = window.findChild<AdviserWindow*>();
  ASSERT_NE(adviser, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(adviser));
  ASSERT_TRUE(WaitForRanking(*adviser));

  QComboBox* box = adviser->objectiveBox();
  ASSERT_EQ(box->count(), 4);
  EXPECT_EQ(box->currentText(), QStringLiteral("наименьший сердечник с запасом"));
  struct Row {
    int index;
    advise::Objective objective;
  } const rows[] = {{0, advise::Objective::kSmallest}, {1, advise::Objective::kLoss},
                    {2, advise::Objective::kTemperature}, {3, advise::Objective::kScore}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    box->setCurrentIndex(row.index);
    const advise::Ranking* ranking = adviser->ranking();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->objective, row.objective);
    ASSERT_FALSE(ranking->ranked.empty());
    // The table's first row is the ranking's first.
    const int first = adviser->proxy()->mapToSource(adviser->proxy()->index(0, 0)).row();
    EXPECT_EQ(adviser->model()->AdviceAt(first), adviser->model()->AdviceAt(0));
    // One point a passing core, the front as the ranking marks it, the first ringed.
    const std::vector<TradeOffPlot::Point>& points = adviser->plot()->points();
    ASSERT_EQ(points.size(), ranking->ranked.size());
    size_t front = 0, chosen = 0, marked = 0;
    for (const TradeOffPlot::Point& p : points) {
      front += p.onFront ? 1 : 0;
      if (p.chosen) {
        ++chosen;
        EXPECT_EQ(p.row, 0);
      }
    }
    for (const advise::RankedCore& r : ranking->ranked) marked += r.onFront ? 1 : 0;
    EXPECT_EQ(chosen, 1u);
    EXPECT_EQ(front, marked);
    EXPECT_GT(front, 0u);
    // The weights (the first two spin boxes) make only the score.
    const QList<QDoubleSpinBox*> spins = adviser->findChildren<QDoubleSpinBox*>();
    ASSERT_GE(spins.size(), 2);
    EXPECT_EQ(spins[0]->isEnabled(), row.objective == advise::Objective::kScore);
    EXPECT_EQ(spins[1]->isEnabled(), row.objective == advise::Objective::kScore);
  }
  // A click on the point of the fifth row selects that row in the table.
  const std::optional<QPointF> at = adviser->plot()->PositionOf(4);
  ASSERT_TRUE(at);
  QTest::mouseClick(adviser->plot(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
  const QModelIndexList selected = adviser->view()->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  const advise::CoreAdvice* clicked = adviser->model()->AdviceAt(adviser->proxy()->mapToSource(selected.front()).row());
  const advise::CoreAdvice* fifth = adviser->model()->AdviceAt(4);
  ASSERT_NE(clicked, nullptr);
  ASSERT_NE(fifth, nullptr);
  // Points may lie on one another (the same core in two materials): the one clicked has the fifth's place.
  EXPECT_EQ(adviser->plot()->PositionOf(adviser->proxy()->mapToSource(selected.front()).row()), at);
}

TEST(AdviserWindowTest, ATakeCalculatesOnceAndOneUndoPutsTheWindowBack) {
  TempFolder folder;
  folder.Write(kCatalogueFileName, ShippedCatalogue());
  ScriptedPrompts prompts;
  FailableFileStore files;
  QuandelWindow window(folder.path(), &prompts, &files);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The adviser with the standard shapes (the window's own looks for them beside the program) and the
  // window's prompts, sharing the window's step of undo.
  auto* adviser = new AdviserWindow(window.dialog(), window.controls(), window, window.coreTakes(),
                                    std::string(QUANDEL_SOURCE_DIR) + "/res/shapes/" + shapes::kShapesFileName,
                                    &prompts);
  adviser->show();
  QAction* undo = window.undoTakeAction();
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), QStringLiteral("Отменить выбор сердечника"));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(adviser->undoButton()->isEnabled());

  QtControls& c = window.controls();
  struct Case {
    const char* what;
    bool standard;
    std::function<void()> undo;
  } const cases[] = {
      {"a catalogue core, undone from the menu", false, [&] { undo->trigger(); }},
      {"a standard core, undone in the adviser", true, [&] { ClickOn(adviser->undoButton()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(WaitForRanking(*adviser));
    const std::string catalogue = folder.Read(kCatalogueFileName);
    const int row = k.standard ? StandardRowToAdd(*adviser, catalogue) : ShownRow(*adviser, "ETD 34/17/11 N87");
    ASSERT_GE(row, 0);
    const std::string name =
        adviser->model()->CoreAt(adviser->proxy()->mapToSource(adviser->proxy()->index(row, 0)).row())->catalogueName;
    const std::string core = c.GetText(IDC_CORE_LIST), gap = c.GetText(IDC_GAP), material = c.GetText(IDC_MATERIAL);
    const int shape = window.dialog().m_nShape;
    ASSERT_NE(core, name);
    // The messages of this design's own calculation (the start-up design warns of its flux): undo, which
    // calculates it again, shows them again, and nothing else.
    prompts.messages.clear();
    DispatchNotification(window.dialog(), IDOK, Notification::kClicked);
    std::vector<std::string> ownMessages;
    for (const RecordedMessage& message : prompts.messages) ownMessages.push_back(message.text);
    prompts.messages.clear();
    QSignalSpy calculations(&window, &QuandelWindow::calculated);

    ASSERT_EQ(adviser->TakeRow(row), TakeOutcome::kTaken);
    EXPECT_EQ(calculations.count(), 1);
    if (k.standard) {
      ASSERT_EQ(prompts.messages.size(), 1u);
      EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::OkCancel);
      EXPECT_TRUE(HasCoreEntry(folder.Read(kCatalogueFileName), name));
    } else {
      EXPECT_TRUE(prompts.messages.empty());
    }
    const std::size_t messages = prompts.messages.size();
    EXPECT_EQ(c.GetText(IDC_CORE_LIST), name);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(adviser->undoButton()->isEnabled());

    k.undo();
    EXPECT_EQ(calculations.count(), 2);
    std::vector<std::string> undoMessages;
    for (std::size_t i = messages; i < prompts.messages.size(); ++i) undoMessages.push_back(prompts.messages[i].text);
    EXPECT_EQ(undoMessages, ownMessages);
    EXPECT_EQ(window.dialog().m_nShape, shape);
    EXPECT_EQ(c.GetText(IDC_CORE_LIST), core);
    EXPECT_EQ(c.GetText(IDC_GAP), gap);
    EXPECT_EQ(c.GetText(IDC_MATERIAL), material);
    std::string typedGap = gap;
    EXPECT_EQ(window.dialog().lastInputs().gapMm, ParseField(typedGap));
    EXPECT_EQ(folder.Read(kCatalogueFileName), catalogue);
    EXPECT_EQ(window.dialog().m_strBaseCores, catalogue);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(adviser->undoButton()->isEnabled());
  }
}

TEST(AdviserWindowTest, NewerDesignsOnALargeCatalogueCancelTheOlderAdvising) {
  // Three designs in a row while a catalogue of thousands of cores is read and ranked: each cancels the one
  // before without waiting for it, and the ranking shown at the end is the last design's.
  TempFolder folder;
  std::string catalogue = ShippedCatalogue();
  for (int n = 0; n < 3000; ++n)
    catalogue += "[E 20/10/6 N87 #" + std::to_string(n) + "]\r\nAe = " + std::to_string(30 + n % 7) +
                 "\r\nAn = 48\r\nle = 46\r\nVe = 1.49\r\nmu = 1700\r\n\r\n";
  folder.Write(kCatalogueFileName, catalogue);
  ScriptedPrompts prompts;
  FailableFileStore files;
  QuandelWindow window(folder.path(), &prompts, &files);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  MenuCommand(window.menuBar(), QStringLiteral("&Анализ"), QStringLiteral("Подбор сердечника..."))->trigger();
  auto* adviser = window.findChild<AdviserWindow*>();
  ASSERT_NE(adviser, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(adviser));
  for (const char* current : {"4", "5", "6"}) {
    EXPECT_TRUE(adviser->IsAdvising());
    window.controls().SetText(IDC_IOUT, current);
    DispatchNotification(window.dialog(), IDOK, Notification::kClicked);
  }
  ASSERT_TRUE(WaitForRanking(*adviser));
  EXPECT_GT(adviser->model()->rowCount(), 3000);
  // The ranking is the current design's: telling the window of it again starts nothing.
  adviser->OnDesignCalculated();
  EXPECT_FALSE(adviser->IsAdvising());
}

}  // namespace
}  // namespace quandel::testing
