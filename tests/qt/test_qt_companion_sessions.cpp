// Random sessions across the main window and its companions: seeded sequences of typing any text into the
// main window's inputs and calculating, together with opening, editing and closing the analysis window
// (its temperatures, tolerance, enamel grade, how the gap is made, the current limit, a measurement of any
// size), switching its sections, ranking with the adviser, taking one of its cores and undoing that, and writing the
// report. After every action nothing the companions show may read as a non-number, and the analysis window
// must show the analysis of the main window's last calculation.
//
// A few seeds run by default; QUANDEL_COMPANION_SEEDS and QUANDEL_COMPANION_ACTIONS make a longer run, and
// QUANDEL_COMPANION_TRACE prints every action (to replay a failure).
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/dialog/bindings.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/report_menu.h"
#include "ui/qt/wound_part_page.h"

namespace quandel::testing {
namespace {

constexpr int kRankingTimeoutMs = 60000;

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long long EnvNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return end != nullptr && *end == '\0' && value > 0 ? value : fallback;
}

// A non-number as a word: "nan", "inf", "infinity" in any case (Cyrillic text never matches).
bool ShowsNonNumber(const QString& text) {
  static const QRegularExpression kNonNumber(QStringLiteral("(^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$)"),
                                             QRegularExpression::CaseInsensitiveOption);
  return kNonNumber.match(text).hasMatch();
}

// Equal, or both not a number (a completed calculation of odd inputs may give NaN turns).
bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The texts the main window's inputs are given: numbers as a user types them, and what a user should not.
const std::vector<QString>& InputTexts() {
  static const std::vector<QString> texts = {
      "0.5", "1", "12", "19", "24", "48", "6.8", "100", "250", "0,3", "3.3", "1000", "0", "-5", "0.001",
      "1e6", "1e308", "1e-300", "nan", "inf", "", "abc", "5abc", " 7 ", "99999999999999999999", "-0", "1e",
  };
  return texts;
}

const std::vector<int>& InputFields() {
  static const std::vector<int> ids = {IDC_VIN_MIN, IDC_VIN_MAX, IDC_VOUT, IDC_IOUT, IDC_RIPPLE, IDC_FREQ,
                                       IDC_RDS,     IDC_VDIODE,  IDC_J,    IDC_WIRE_D, IDC_GAP};
  return ids;
}

class CompanionSession {
 public:
  explicit CompanionSession(std::uint64_t seed) : random_(seed), seed_(seed) {
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
    main_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    main_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    trace_ = std::getenv("QUANDEL_COMPANION_TRACE") != nullptr;
  }

  // Runs `actions` actions; false (with a test failure) at the first broken invariant.
  bool Run(long long actions) {
    for (long long k = 0; k < actions; ++k) {
      const std::string done = Act();
      Remember(done);
      if (!Check(done)) return false;
    }
    return true;
  }

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  // A value of a number box: its ends, or anywhere between.
  double BoxValue(const QDoubleSpinBox* box) {
    switch (Pick(4)) {
      case 0:
        return box->minimum();
      case 1:
        return box->maximum();
      default:
        return Between(box->minimum(), std::min(box->maximum(), box->minimum() + 1000.0));
    }
  }

  AnalysisWindow* Analysis() {
    if (!analysis_) {
      main_->analysisMenu()->actions().front()->trigger();
      analysis_ = main_->findChild<AnalysisWindow*>();
    }
    if (analysis_ && !analysis_->isVisible()) main_->analysisMenu()->actions().front()->trigger();
    return analysis_;
  }

  QAction* AdviserItem() {
    for (QAction* action : main_->analysisMenu()->actions())
      if (action->text() == QStringLiteral("Подбор сердечника...")) return action;
    return nullptr;
  }

  std::string Act() {
    const int what = Pick(100);
    if (what < 30) {
      const int id = InputFields()[static_cast<size_t>(Pick(static_cast<int>(InputFields().size())))];
      const QString& text = InputTexts()[static_cast<size_t>(Pick(static_cast<int>(InputTexts().size())))];
      QWidget* widget = main_->controls().Widget(id);
      if (widget == nullptr || !widget->isEnabled()) return "skip typing";
      TypeInto(widget, text);
      return "type '" + text.toStdString() + "' into " + std::to_string(id);
    }
    if (what < 50) {
      ClickOn(main_->controls().Widget(IDOK));
      return "calculate";
    }
    if (what < 60) {
      AnalysisWindow* analysis = Analysis();
      QDoubleSpinBox* boxes[] = {analysis->ambientBox(), analysis->toleranceBox(), analysis->maxTemperatureBox()};
      QDoubleSpinBox* box = boxes[Pick(3)];
      const double value = BoxValue(box);
      box->setValue(value);
      return "analysis option " + box->objectName().toStdString() + " = " + std::to_string(value);
    }
    if (what < 63) {
      AnalysisWindow* analysis = Analysis();
      const int grade = Pick(2);
      analysis->wireGradeBox()->setCurrentIndex(grade);
      emit analysis->wireGradeBox()->activated(grade);
      return "wire grade " + std::to_string(grade + 1);
    }
    if (what < 75) {
      AnalysisWindow* analysis = Analysis();
      auto* page = analysis->findChild<WoundPartPage*>();
      switch (Pick(6)) {
        case 0: {
          const int making = Pick(page->gapMakingBox()->count());
          page->gapMakingBox()->setCurrentIndex(making);
          emit page->gapMakingBox()->activated(making);
          return "gap making " + std::to_string(making);
        }
        case 1: {
          const double value = BoxValue(page->currentLimitBox());
          page->currentLimitBox()->setValue(value);
          return "current limit " + std::to_string(value);
        }
        case 2: {
          const int mode = Pick(page->measurementBox()->count());
          page->measurementBox()->setCurrentIndex(mode);
          emit page->measurementBox()->activated(mode);
          return "measurement mode " + std::to_string(mode);
        }
        case 3: {
          const double value = BoxValue(page->inductanceBox());
          page->inductanceBox()->setValue(value);
          return "measured inductance " + std::to_string(value);
        }
        case 4: {
          const int turns = Pick(3) == 0 ? page->testTurnsBox()->maximum() : 1 + Pick(50);
          page->testTurnsBox()->setValue(turns);
          return "test turns " + std::to_string(turns);
        }
        default: {
          const double value = BoxValue(page->alBox());
          page->alBox()->setValue(value);
          return "measured AL " + std::to_string(value);
        }
      }
    }
    if (what < 82) {
      AnalysisWindow* analysis = Analysis();
      const int section = Pick(analysis->sections()->count());
      analysis->sections()->setCurrentIndex(section);
      return "section " + std::to_string(section);
    }
    if (what < 86) {
      if (analysis_) analysis_->close();
      return "close the analysis window";
    }
    if (what < 94) {
      const std::string html = main_->reportMenu()->ReportHtml();
      // The report copies the window's texts, which may hold what the user typed ("nan") or what the
      // window's own formatting of such a number shows; beyond those, nothing may read as a non-number.
      if (!MainWindowShowsNonNumber() && ShowsNonNumber(QString::fromStdString(html))) {
        const QString text = QString::fromStdString(html);
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("(nan|inf)"),
                                                             QRegularExpression::CaseInsensitiveOption));
        ADD_FAILURE() << "the report shows a non-number: ..." << text.mid(std::max<qsizetype>(0, at - 200), 260).toStdString();
        return "report (broken)";
      }
      return "report";
    }
    if (what < 97) {
      AdviserItem()->trigger();
      adviser_ = main_->findChild<AdviserWindow*>();
      if (!WaitForRanking()) {
        ADD_FAILURE() << "the adviser did not finish in " << kRankingTimeoutMs << " ms";
        return "advise (timed out)";
      }
      return "advise";
    }
    if (adviser_ && adviser_->isVisible() && WaitForRanking() && adviser_->proxy()->rowCount() > 0) {
      const int row = Pick(adviser_->proxy()->rowCount());
      adviser_->view()->selectRow(row);
      prompts_.answers = {Pick(2) == 0 ? MessageAnswer::Ok : MessageAnswer::Cancel};
      for (QPushButton* button : adviser_->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Взять в главное окно")) ClickOn(button);
      // Now and then the take is undone at once (the core, gap and material come back).
      if (Pick(3) == 0 && main_->undoTakeAction()->isEnabled()) {
        main_->undoTakeAction()->trigger();
        return "take row " + std::to_string(row) + " and undo it";
      }
      return "take row " + std::to_string(row);
    }
    return "nothing to take";
  }

  bool MainWindowShowsNonNumber() const {
    // The texts of the last calculation (which the report prints) and those the window shows now.
    const CQuandelDlg& dialog = main_->dialog();
    for (const TextBinding& binding : TextBindings())
      if (ShowsNonNumber(QString::fromLatin1(dialog.*binding.field))) return true;
    for (const QLineEdit* edit : main_->findChildren<QLineEdit*>())
      if (ShowsNonNumber(edit->text())) return true;
    for (const QLabel* label : main_->findChildren<QLabel*>())
      if (label->window() == main_.get() && ShowsNonNumber(label->text())) return true;
    return false;
  }

  bool WaitForRanking() {
    for (int waited = 0; waited < kRankingTimeoutMs; waited += 10) {
      if (!adviser_->IsAdvising()) return true;
      QTest::qWait(10);
    }
    return false;
  }

  void Remember(const std::string& done) {
    if (trace_) std::cerr << "seed " << seed_ << ": " << done << "\n";
    last_.push_back(done);
    if (last_.size() > 12) last_.pop_front();
  }

  std::string LastActions() const {
    std::string text;
    for (const std::string& action : last_) text += "\n  " + action;
    return text;
  }

  bool Broken(const std::string& what) {
    ADD_FAILURE() << "seed " << seed_ << ": " << what << "; the last actions:" << LastActions();
    return false;
  }

  bool Check(const std::string& done) {
    if (::testing::Test::HasFailure()) return Broken("a failure after '" + done + "'");
    if (analysis_) {
      for (const QTableWidget* table : analysis_->findChildren<QTableWidget*>())
        for (int row = 0; row < table->rowCount(); ++row)
          for (int column = 0; column < table->columnCount(); ++column)
            if (const QTableWidgetItem* item = table->item(row, column); item && ShowsNonNumber(item->text()))
              return Broken("the analysis window shows '" + item->text().toStdString() + "'");
      for (const QLabel* label : analysis_->findChildren<QLabel*>())
        if (ShowsNonNumber(label->text())) return Broken("the analysis window says '" + label->text().toStdString() + "'");
      // It shows the analysis of the main window's last calculation.
      const CQuandelDlg& dialog = main_->dialog();
      if (analysis_->isVisible() && dialog.lastCalculationEnd() == CalculationEnd::kCompleted &&
          !SameNumber(analysis_->input().turns, dialog.lastResults().turns))
        return Broken("the analysis window does not follow the last calculation: turns " +
                      std::to_string(analysis_->input().turns) + " against " +
                      std::to_string(dialog.lastResults().turns));
    }
    if (adviser_ && !adviser_->IsAdvising()) {
      const QAbstractItemModel* model = adviser_->proxy();
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
          const QString text = model->index(row, column).data().toString();
          if (ShowsNonNumber(text)) return Broken("the adviser shows '" + text.toStdString() + "'");
        }
    }
    return true;
  }

  std::mt19937_64 random_;
  std::uint64_t seed_;
  bool trace_ = false;
  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> main_;
  AnalysisWindow* analysis_ = nullptr;
  AdviserWindow* adviser_ = nullptr;
  std::deque<std::string> last_;
};

TEST(CompanionSessions, NoSequenceOfActionsBreaksTheCompanionWindows) {
  const long long seeds = EnvNumber("QUANDEL_COMPANION_SEEDS", 3);
  const long long actions = EnvNumber("QUANDEL_COMPANION_ACTIONS", 150);
  for (long long seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CompanionSession session(static_cast<std::uint64_t>(seed));
    if (!session.Run(actions)) break;
  }
}

}  // namespace
}  // namespace quandel::testing
