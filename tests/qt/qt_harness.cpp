#include "tests/qt/qt_harness.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include "res/resource_ids.h"
#include "tests/dialog_behaviour.h"
#include "tests/random_sessions.h"
#include "ui/dialog/event_table.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/termination_signals.h"

namespace quandel::testing {

constexpr int kLongestTypedText = 64;

void TypeInto(QWidget* widget, const QString& text) {
  QLineEdit* field = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) field = combo->lineEdit();
  if (!field) return;
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  // A long text arrives as a user would bring it: pasted in one go (typing ten thousand keys into a
  // line edit costs the layout of every intermediate text).
  if (text.size() > kLongestTypedText) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    return;
  }
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
      QTest::keyClick(field, static_cast<char>(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void ClickOn(QWidget* widget) {
  QPoint where = widget->rect().center();
  QStyleOptionButton option;
  option.initFrom(widget);
  if (qobject_cast<QRadioButton*>(widget))
    where = widget->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, widget).center();
  else if (qobject_cast<QCheckBox*>(widget))
    where = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).center();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
}

void PickInList(QComboBox* combo, int index) {
  if (!combo->isEnabled() || index < 0 || index >= combo->count()) return;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  view->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
  QTest::keyClick(view, Qt::Key_Return);
}

namespace {

class QtHarness final : public DialogHarness {
 public:
  explicit QtHarness(const std::string& workFolder)
      : controls_(MainDialogTemplate(), &host_,
                  [this](int id, Notification notification) { DispatchNotification(dialog_, id, notification); }),
        dialog_(controls_, prompts, files, workFolder) {
    host_.show();
  }

  Controls& controls() override { return controls_; }
  CQuandelDlg& dialog() override { return dialog_; }

  void Type(int id, const std::string& text) override { TypeInto(controls_.Widget(id), FromCp1251(text)); }
  void Click(int id) override {
    if (QWidget* widget = controls_.Widget(id)) ClickOn(widget);
  }
  void Pick(int id, int index) override {
    if (auto* combo = qobject_cast<QComboBox*>(controls_.Widget(id))) PickInList(combo, index);
  }
  // A real signal to this process, through the handler and the notifier to the dialog's end.
  void EndBySignal(int signo) override {
    bool ended = false;
    const TerminationSignals ending([this, &ended](int) {
      if (ended) return;
      ended = true;
      DispatchNotification(dialog_, IDCANCEL, Notification::kClicked);
    });
    if (!ending.installed()) return DialogHarness::EndBySignal(signo);
    std::raise(signo);
    for (int k = 0; k < 1000 && !ended; ++k) QTest::qWait(2);
    if (!ended) DialogHarness::EndBySignal(signo);  // the signal was ignored when the tests started
  }

 private:
  QDialog host_;
  QtControls controls_;
  CQuandelDlg dialog_;
};

}  // namespace

std::unique_ptr<DialogHarness> MakeQtHarness(const std::string& workFolder) {
  return std::make_unique<QtHarness>(workFolder);
}

INSTANTIATE_TEST_SUITE_P(Qt, DialogBehaviour, ::testing::Values(HarnessFactory(&MakeQtHarness)),
                         [](const auto&) { return std::string("Widgets"); });
// The random sessions on real widgets: fewer actions, since every typed text goes key by key.
INSTANTIATE_TEST_SUITE_P(Qt, RandomSessions, ::testing::Values(HarnessFactory(&MakeQtHarness)),
                         [](const auto&) { return std::string("Widgets"); });

}  // namespace quandel::testing
