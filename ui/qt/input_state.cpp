#include "ui/qt/input_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QToolTip>

#include "res/resource_ids.h"
#include "ui/dialog/input_check.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/tool_tips.h"
#include "ui/dialog/quandel_dlg.h"
#include "ui/dialog/tooltips.h"

namespace quandel {

namespace {

constexpr int kFramePenPx = 2;
const QColor kFrameColour(220, 0, 0);

// A red frame over a box: drawn on top of the box's own frame, letting the mouse through.
class InvalidFrame final : public QWidget {
 public:
  explicit InvalidFrame(QWidget* box) : QWidget(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(box->rect());
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(kFrameColour);
    pen.setWidth(kFramePenPx);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kFramePenPx / 2.0, kFramePenPx / 2.0, -kFramePenPx / 2.0,
                                             -kFramePenPx / 2.0));
  }
};

}  // namespace

InputStateView::InputStateView(QtControls& controls, CQuandelDlg& dialog)
    : QObject(controls.host()), controls_(controls) {
  for (int id : ResultControls()) {
    auto* label = qobject_cast<QLabel*>(controls_.Widget(id));
    if (!label) continue;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }
  for (const NumberField& field : NumberFields())
    if (QWidget* box = controls_.Widget(field.id)) frames_[field.id] = new InvalidFrame(box);

  // Connected after the controls' own connections, so these run once the dialog logic has handled the
  // action.
  for (const QtControls::BuiltControl& built : controls_.built()) {
    if (built.control->id <= 0) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(built.widget)) {
      connect(edit, &QLineEdit::textEdited, this, [this] { Refresh(); });
    } else if (auto* combo = qobject_cast<QComboBox*>(built.widget)) {
      connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this] { Refresh(); });
      connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { Refresh(); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(built.widget)) {
      connect(button, &QAbstractButton::clicked, this, [this] { Refresh(); });
    }
  }
  // A calculation is taken as shown once its handler has finished: the refresh that follows the user's
  // action, or the next turn of the event loop for one the program ran by itself (the start-up).
  dialog.AddCalculationListener([this](const CalculationOutcome& outcome) {
    calculated_ = true;
    lastEnd_ = outcome.end;
    QTimer::singleShot(0, this, [this] { Refresh(); });
  });
}

void InputStateView::Refresh() {
  const ShownDesign shown = ReadShownDesign(controls_);
  if (calculated_) {
    calculated_ = false;
    results_.Calculated(lastEnd_, shown);
  }
  SetStale(results_.IsStale(shown));

  for (const NumberField& field : NumberFields()) {
    QWidget* box = controls_.Widget(field.id);
    QString problem;
    if (box && box->isEnabled()) {
      const NumberTextCheck check = CheckNumberText(controls_.GetText(field.id), field.wholeNumber);
      const bool marked = check.problem == NumberTextProblem::kEmpty ? field.emptyIsProblem
                                                                     : check.problem != NumberTextProblem::kNone;
      if (marked) problem = FromCp1251(NumberTextMessage(check));
    }
    MarkField(field.id, problem);
  }
}

void InputStateView::SetStale(bool stale) {
  if (stale == stale_) return;
  stale_ = stale;
  for (int id : ResultControls()) {
    QWidget* label = controls_.Widget(id);
    if (!label) continue;
    if (!stale) {
      label->setPalette(QPalette());  // the window's own colours again
      continue;
    }
    label->setStyleSheet(QString());  // the verdict's red belongs to the results it was found for
    QPalette greyed = label->palette();
    const QColor grey = greyed.color(QPalette::Disabled, QPalette::WindowText);
    greyed.setColor(QPalette::Active, QPalette::WindowText, grey);
    greyed.setColor(QPalette::Inactive, QPalette::WindowText, grey);
    label->setPalette(greyed);
  }
}

void InputStateView::MarkField(int id, const QString& problem) {
  auto known = problems_.find(id);
  const QString before = known == problems_.end() ? QString() : known->second;
  if (problem == before) return;
  QWidget* box = controls_.Widget(id);
  QWidget* frame = frameOf(id);
  if (problem.isEmpty()) {
    problems_.erase(id);
    if (frame) frame->hide();
    if (box) box->setToolTip(QString());
    return;
  }
  problems_[id] = problem;
  if (frame) {
    frame->show();
    frame->raise();
  }
  // The box's own tip (ripple, gap, current density) gives way to the problem while it lasts.
  if (box) box->setToolTip(ToolTipMarkup(problem, QToolTip::font(), kToolTipMaxWidthPx));
}

QString InputStateView::problemOf(int id) const {
  auto known = problems_.find(id);
  return known == problems_.end() ? QString() : known->second;
}

QWidget* InputStateView::frameOf(int id) const {
  auto frame = frames_.find(id);
  return frame == frames_.end() ? nullptr : frame->second;
}

}  // namespace quandel
