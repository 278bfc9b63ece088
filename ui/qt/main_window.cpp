#include "ui/qt/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "texts/front_texts.h"
#include "texts/language.h"
#include "ui/qt/language_menu.h"
#include "res/resource_ids.h"
#include "analysis/from_design.h"
#include "platform/cp1251.h"
#include "texts/tables.h"
#include "texts/window_texts.h"
#include "ui/analysis_view/analysis_copy.h"
#include "ui/analysis_view/analysis_settings.h"
#include "ui/analysis_view/standard_bobbin.h"
#include "ui/analysis_view/verdict_line.h"
#include "ui/dialog/picture.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/help_window.h"
#include "ui/qt/input_state.h"
#include "ui/qt/lock_wait_note.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/startup_messages.h"
#include "ui/qt/window_menu.h"
#include "ui/qt/report_menu.h"
#include "ui/qt/wound_part_page.h"
#include "ui/analysis_view/spice_export.h"
#include "ui/qt/edit_help_menus.h"
#include "ui/qt/file_menu.h"
#include "ui/qt/window_fit.h"
#include "files/window_settings.h"

namespace quandel {

// The area below the menu bar: the controls' host, which also paints the core picture.
class QuandelWindow::ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) {}
  std::function<void(QPainter&)> paintPicture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!paintPicture) return;
    QPainter painter(this);
    paintPicture(painter);
  }
};

QuandelWindow::QuandelWindow(std::string workFolder, Prompts* prompts, FileStore* files, QWidget* parent)
    : QDialog(parent) {
  EnsureQuandelLook();
  const DialogTemplate& layout = MainDialogTemplate();
  setWindowTitle(texts::CurrentLanguage() == texts::Language::kRussian ? QString::fromUtf8(layout.caption)
                                                                       : QString::fromUtf8(texts::Text(texts::FrontText::kWindowTitle)));
  // A fixed-size window with caption, system menu, minimise and close boxes; no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowIcon(AppIcon());
  setFont(TextFont());

  client_ = new ClientArea(this);
  controls_ = std::make_unique<QtControls>(layout, client_, [this](int id, Notification notification) {
    OnNotification(id, notification);
  });

  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);
  analysisMenu_ = menuBar_->addMenu(QString::fromUtf8(texts::Text(texts::FrontText::kMenuAnalysis)));
  analysisAction_ = AddWindowItem(analysisMenu_, QString::fromUtf8(texts::Text(texts::FrontText::kMenuLosses)), this, [this]() -> QWidget* {
    auto* analysis = new AnalysisWindow(dialog_->workFolder(), *files_, this);
    analysis_ = analysis;
    auto follow = [this, analysis] {
      analysis->Follow(dialog_->lastInputs(), dialog_->lastOutcome(), dialog_->m_strCoreName);
    };
    connect(this, &QuandelWindow::calculated, analysis, follow);
    follow();
    AddWoundPartPage(analysis);
    KeepPlace(analysis, "analysis", *files_, dialog_->workFolder());
    return analysis;
  }, [this](QWidget* analysis) { return RestorePlace(analysis, "analysis", *files_, dialog_->workFolder()); });
  AddWindowShortcut(analysisAction_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  QAction* spice = analysisMenu_->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuSpice)));
  connect(spice, &QAction::triggered, this, [this] {
    ExportSpiceModel(dialog_->lastInputs(), dialog_->lastOutcome(), dialog_->m_strCoreName,
                     ReadAnalysisSettings(*files_, dialog_->workFolder()), std::string("Quandel ") + QUANDEL_VERSION,
                     *prompts_, *files_);
  });
  QAction* about = menuBar_->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuAbout)));
  connect(about, &QAction::triggered, this, [this] { DispatchMenuCommand(*dialog_, IDM_ABOUT); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setMenuBar(menuBar_);
  // The controls with the verdict's line under them, and beside them the analysis when it is taken in as a
  // panel.
  panelRow_ = new QHBoxLayout;
  panelRow_->setContentsMargins(0, 0, 0, 0);
  panelRow_->setSpacing(0);
  auto* controlsColumn = new QVBoxLayout;
  controlsColumn->setContentsMargins(0, 0, 0, 0);
  controlsColumn->setSpacing(0);
  controlsColumn->addWidget(client_);
  verdictLine_ = new QLabel(this);
  verdictLine_->setObjectName(QStringLiteral("verdictLine"));
  verdictLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  verdictLine_->setWordWrap(true);
  verdictLine_->setMaximumWidth(client_->sizeHint().width() > 0 ? client_->sizeHint().width() : QWIDGETSIZE_MAX);
  verdictLine_->hide();  // until the first calculation
  controlsColumn->addWidget(verdictLine_);
  controlsColumn->addStretch(1);
  panelRow_->addLayout(controlsColumn);
  column->addLayout(panelRow_);
  column->setSizeConstraint(QLayout::SetFixedSize);

  if (!prompts) {
    ownPrompts_ = std::make_unique<QtPrompts>(this);
    ownPrompts_->SetDataFolder(workFolder);
    prompts = ownPrompts_.get();
  }
  prompts_ = prompts;
  files_ = files ? files : &DefaultFileStore();
  startupMessages_ = new StartupMessages(this, *prompts);
  lockWait_ = std::make_unique<LockWaitNote>(this);
  dialog_ = std::make_unique<CQuandelDlg>(*controls_, startupMessages_->prompts(), *files_, std::move(workFolder));
  dialog_->SetCalculationListener([this](const CalculationOutcome&) {
    emit calculated();
    if (verdictWaiting_) return;
    verdictWaiting_ = true;
    QTimer::singleShot(0, this, [this] { ShowVerdictNow(); });
  });
  toolTips_ = new ToolTipPresenter(*controls_);
  inputState_ = new InputStateView(*controls_, *dialog_);
  takes_ = std::make_unique<CoreTakes>(*dialog_, *controls_, *files_);
  const WindowMenus menus = AddWindowMenus(menuBar_, this, [this] { CopyResults(); }, [this] { ShowHelp(); });
  copyWithAnalysis_ = menus.edit->addAction(QString::fromUtf8(texts::Text(texts::Phrase::kCopyResultsWithAnalysis)));
  connect(copyWithAnalysis_, &QAction::triggered, this, [this] { CopyResultsWithAnalysis(); });
  menus.edit->addSeparator();
  undoTake_ = menus.edit->addAction(QString::fromUtf8(texts::Text(texts::Phrase::kUndoTake)));
  undoTake_->setEnabled(false);
  connect(undoTake_, &QAction::triggered, this, [this] { UndoCoreTake(); });
  takes_->AddChangeListener([this] { undoTake_->setEnabled(takes_->CanUndo()); });
  AddLanguageMenu(menuBar_, HelpMenuAction(menuBar_), *files_, dialog_->workFolder());
  client_->paintPicture = [this](QPainter& painter) { PaintPicture(painter); };
  AddAdviserItem();
  reportMenu_ = new ReportMenu(*dialog_, *controls_, *this, *prompts);
  const QList<QAction*> existing = menuBar_->actions();
  menuBar_->insertMenu(existing.isEmpty() ? nullptr : existing.first(), reportMenu_->menu());
  fileMenu_ = new FileMenu(
      *this, reportMenu_->menu(), *dialog_, *controls_, *prompts_, *files_,
      [this](int id) {
        if (auto* button = qobject_cast<QPushButton*>(controls_->Widget(id))) button->click();
      },
      [this] { Exit(); });
  AddDockItem();
  KeepPlace(this, "main", *files_, dialog_->workFolder());
}

void QuandelWindow::AddWindowShortcut(QAction* action, const QKeySequence& keys) {
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);  // the shortcut works while the menu is closed
}

void QuandelWindow::AddDockItem() {
  dockAction_ = new QAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuDockAnalysis)), analysisMenu_);
  dockAction_->setCheckable(true);
  analysisMenu_->insertAction(analysisMenu_->actions().value(1), dockAction_);
  connect(dockAction_, &QAction::toggled, this, [this](bool docked) {
    DockAnalysis(docked);
    const std::string folder = dialog_->workFolder();
    ChangeWindowSettings(*files_, folder, [docked](WindowSettings& settings) { settings.analysisDocked = docked; },
                         nullptr);
  });
}

void QuandelWindow::DockAnalysis(bool docked) {
  if (!analysis_) analysisAction_->trigger();
  if (!analysis_) return;
  AnalysisWindow* analysis = analysis_;
  if (docked == !analysis->isWindow()) return;
  if (docked) {
    analysis->hide();
    analysis->setParent(this, Qt::Widget);
    // As wide as the screen leaves beside the controls (at least a narrow column), as tall as they are;
    // the panel scrolls the rest.
    constexpr int kNarrowestPanelPx = 320;
    const int room = AvailableRoom(this).width() - FrameAllowance(this).width() - client_->width();
    analysis->setFixedSize(std::max(kNarrowestPanelPx, std::min(analysis->sizeHint().width(), room)),
                           client_->height());
    panelRow_->addWidget(analysis, 0, Qt::AlignTop);
    analysis->show();
  } else {
    panelRow_->removeWidget(analysis);
    analysis->hide();
    analysis->setMinimumSize(0, 0);
    analysis->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    analysis->setParent(this, Qt::Window);
    if (!RestorePlace(analysis, "analysis", *files_, dialog_->workFolder())) {
      analysis->resize(analysis->sizeHint());
      FitIntoScreen(analysis);
      PlaceBeside(analysis, this);
    }
    analysis->show();
  }
  FitIntoScreen(this);
}

QuandelWindow::~QuandelWindow() {
  // The widgets go first, while the controls and the dialog they call into still exist.
  delete toolTips_;
  toolTips_ = nullptr;
  client_->paintPicture = nullptr;
  delete client_;
  client_ = nullptr;
}

QWidget* QuandelWindow::clientArea() const { return client_; }

AnalysisWindow* QuandelWindow::analysisWindow() const { return analysis_.data(); }

void QuandelWindow::AddAdviserItem() {
  QAction* action = analysisMenu_->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuAdviser)));
  AddWindowShortcut(action, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  connect(action, &QAction::triggered, this, [this] {
    if (!adviser_) {
      // Questions and notes of taking a core: over the adviser, unless the window was given its prompts.
      adviser_ = new AdviserWindow(*dialog_, *controls_, *this, *takes_, std::string(),
                                   ownPrompts_ ? nullptr : prompts_);
      QPointer<AdviserWindow> follower = adviser_;
      dialog_->AddCalculationListener([follower](const CalculationOutcome&) {
        if (follower) follower->OnDesignCalculated();
      });
      KeepPlace(adviser_, "adviser", *files_, dialog_->workFolder());
      if (!RestorePlace(adviser_, "adviser", *files_, dialog_->workFolder())) FitIntoScreen(adviser_);
    }
    adviser_->show();
    adviser_->raise();
    adviser_->activateWindow();
  });
}

void QuandelWindow::setVisible(bool visible) {
  if (visible && !opened_) {
    opened_ = true;
    startupMessages_->BeginStartup();
    dialog_->OnInitDialog();
    const bool placed = RestorePlace(this, "main", *files_, dialog_->workFolder());
    QDialog::setVisible(visible);
    if (!placed) FitIntoScreen(this);
    startupMessages_->WindowShown();
    // The analysis comes back as a panel where the user left it so.
    if (ReadWindowSettings(*files_, dialog_->workFolder()).analysisDocked)
      QTimer::singleShot(0, this, [this] { dockAction_->setChecked(true); });
    return;
  }
  QDialog::setVisible(visible);
}

void QuandelWindow::CopyResults() { QGuiApplication::clipboard()->setText(ResultsClipboardText(*controls_)); }

void QuandelWindow::CopyResultsWithAnalysis() {
  analysis::AnalysisInput input;
  analysis::AnalysisResult result;
  if (analysis_) {
    // What the analysis window shows, with its own choices (a measurement among them).
    input = analysis_->input();
    result = analysis_->result();
  } else {
    input = analysis::AnalysisInputFromDesign(dialog_->lastInputs(), dialog_->lastOutcome());
    ApplyStandardBobbin(dialog_->m_strCoreName, input);
    result = analysis::Analyze(input, ReadAnalysisSettings(*files_, dialog_->workFolder()));
  }
  QGuiApplication::clipboard()->setText(ResultsClipboardText(*controls_) + QLatin1Char('\n') +
                                        QString::fromStdString(AnalysisTable(input, result)));
}

namespace {

// The result box that shows the figure a check compares; 0 where the window shows none.
int ResultControlOf(analysis::LimitingCheck check) {
  if (check == analysis::LimitingCheck::kFluxLimit) return IDC_BPK;
  if (check == analysis::LimitingCheck::kWindowFill) return IDC_FILL;
  return 0;
}

QString VerdictLineStyle(analysis::VerdictStatus status) {
  const char* colours = "background: #ececec; border: 1px solid #b4b4b4;";
  switch (status) {
    case analysis::VerdictStatus::kPass: colours = "background: #ddf0d5; border: 1px solid #8cbf7a;"; break;
    case analysis::VerdictStatus::kWarning: colours = "background: #fcefc4; border: 1px solid #d8b24a;"; break;
    case analysis::VerdictStatus::kFail: colours = "background: #f6d2cf; border: 1px solid #cc6a60;"; break;
    case analysis::VerdictStatus::kUnknown: break;
  }
  return QStringLiteral("QLabel { %1 padding: 2px 4px; }").arg(QString::fromLatin1(colours));
}

}  // namespace

void QuandelWindow::ShowVerdictNow() {
  if (!verdictWaiting_) return;
  verdictWaiting_ = false;
  analysis::AnalysisInput input = analysis::AnalysisInputFromDesign(dialog_->lastInputs(), dialog_->lastOutcome());
  ApplyStandardBobbin(dialog_->m_strCoreName, input);
  const analysis::AnalysisResult result =
      analysis::Analyze(input, ReadAnalysisSettings(*files_, dialog_->workFolder()));
  const VerdictLine line = VerdictLineOf(result.verdict);
  verdictLine_->setText(QString::fromStdString(line.text));
  verdictLine_->setStyleSheet(VerdictLineStyle(line.status));
  verdictLine_->show();
  // The colour is set on the box's own style, so the stale results' grey palette stays the window's affair.
  for (int id : redControls_)
    if (QWidget* box = controls_->Widget(id)) box->setStyleSheet(QString());
  redControls_.clear();
  for (analysis::LimitingCheck check : line.failingChecks) {
    const int id = ResultControlOf(check);
    QWidget* box = id != 0 ? controls_->Widget(id) : nullptr;
    if (!box) continue;
    box->setStyleSheet(QStringLiteral("color: #c00000;"));
    redControls_.push_back(id);
  }
}

void QuandelWindow::UndoCoreTake() {
  if (!takes_->CanUndo()) return;
  const std::string text = UndoOutcomeText(takes_->Undo());
  if (!text.empty())
    prompts_->ShowMessage(Cp1251(text), Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::Ok);
}

void QuandelWindow::ShowHelp() {
  if (!help_) {
    help_ = new HelpWindow(this);
    KeepPlace(help_, "help", *files_, dialog_->workFolder());
    if (!RestorePlace(help_, "help", *files_, dialog_->workFolder())) {
      FitIntoScreen(help_);
      PlaceBeside(help_, this);
    }
  }
  if (help_->isMinimized()) help_->showNormal();
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void QuandelWindow::OnNotification(int controlId, Notification notification) {
  if (controlId == IDCANCEL && notification == Notification::kClicked) {
    Exit();
    return;
  }
  const bool fileButton = notification == Notification::kClicked && (controlId == IDC_SAVE || controlId == IDC_LOAD);
  // Unsaved changes to a design from a file are not lost unasked.
  if (fileButton && controlId == IDC_LOAD && !fileMenu_->MayReplaceDesign()) return;
  DispatchNotification(*dialog_, controlId, notification);
  if (fileButton) fileMenu_->FileActionEnded();
}

void QuandelWindow::Exit() {
  if (!exiting_) {
    exiting_ = true;
    // Writes the settings and ends the dialog.
    DispatchNotification(*dialog_, IDCANCEL, Notification::kClicked);
  }
  if (isVisible()) QDialog::done(IDCANCEL);
}

void QuandelWindow::reject() { Exit(); }

void QuandelWindow::RequestEnd() {
  if (exiting_) return;
  constexpr int kRetryMs = 20;
  if (lockWait_->waiting()) {  // the change under way ends first
    QTimer::singleShot(kRetryMs, this, [this] { RequestEnd(); });
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != this) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    QTimer::singleShot(kRetryMs, this, [this] { RequestEnd(); });
    return;
  }
  if (!opened_ || !isVisible()) {
    QTimer::singleShot(kRetryMs, this, [this] { RequestEnd(); });
    return;
  }
  Exit();
}

void QuandelWindow::closeEvent(QCloseEvent* event) {
  Exit();
  event->accept();
}

void QuandelWindow::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (auto* calculate = qobject_cast<QPushButton*>(controls_->Widget(IDOK))) calculate->click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Exit();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

int QuandelWindow::PictureToShow() const {
  int shape = -1;
  for (const std::vector<int>& group : RadioGroups(MainDialogTemplate())) {
    if (group.empty() || group.front() != IDC_SHAPE_E) continue;
    for (size_t i = 0; i < group.size(); ++i) {
      if (controls_->IsChecked(group[i])) {
        shape = static_cast<int>(i);
        break;
      }
    }
  }
  return PictureFor(shape, controls_->IsChecked(IDC_ADD_BY_DIMENSIONS), controls_->IsChecked(IDC_ADD_BY_DATA));
}

QSvgRenderer* QuandelWindow::Renderer(int pictureId) {
  auto found = renderers_.find(pictureId);
  if (found != renderers_.end()) return found->second.get();
  auto renderer = std::make_unique<QSvgRenderer>(PictureResource(pictureId));
  QSvgRenderer* raw = renderer->isValid() ? renderer.get() : nullptr;
  renderers_.emplace(pictureId, raw ? std::move(renderer) : nullptr);
  return raw;
}

void QuandelWindow::PaintPicture(QPainter& painter) {
  const int picture = PictureToShow();
  if (picture == 0) return;
  QSvgRenderer* renderer = Renderer(picture);
  if (!renderer) return;
  // Unscaled, from the rectangle's top-left corner; whatever would stand outside the rectangle is cut.
  const QRect area = controls_->PictureRect();
  painter.save();
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer->render(&painter, QRectF(area.x(), area.y(), kPictureWidthPx, kPictureHeightPx));
  painter.restore();
}

}  // namespace quandel
