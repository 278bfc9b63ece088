// The main window: dialog 102 with its menu bar, the core picture and the tooltips, running the dialog
// logic of CQuandelDlg over real widgets.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/prompts.h"
#include "ui/advise/adviser_take.h"
#include "ui/dialog/event_table.h"
#include "ui/dialog/quandel_dlg.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_prompts.h"
#include "ui/qt/tool_tips.h"

class QAction;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QSvgRenderer;

namespace quandel {

class AdviserWindow;
class AnalysisWindow;
class FileMenu;
class HelpWindow;
class InputStateView;
class LockWaitNote;
class StartupMessages;
class ReportMenu;

class QuandelWindow final : public QDialog {
  Q_OBJECT

 public:
  // `workFolder` is where the catalogue and the settings file live. The questions go to real dialogs
  // and the files to the disk unless `prompts` or `files` is given (neither is owned).
  explicit QuandelWindow(std::string workFolder, Prompts* prompts = nullptr, FileStore* files = nullptr,
                         QWidget* parent = nullptr);
  ~QuandelWindow() override;

  // Opening the window runs the dialog's start-up once, before the window first appears; the message
  // boxes the start-up raises follow once the window is on the screen.
  void setVisible(bool visible) override;
  // Escape, and every other way of cancelling the dialog, ends as the "Выход" button does: the
  // settings are written once, however many requests come.
  void reject() override;
  // The program is told to end (a signal, the desktop session's end): the window ends as "Выход" does.
  // A message box or file dialog that is open is closed first, as with Escape (a question is answered
  // Cancel), and the window ends once the handler that opened it has finished and the window has
  // opened; until then the request is retried every few milliseconds.
  void RequestEnd();

  CQuandelDlg& dialog() { return *dialog_; }
  QtControls& controls() { return *controls_; }
  const ToolTipPresenter& toolTips() const { return *toolTips_; }
  QWidget* clientArea() const;
  QMenuBar* menuBar() const { return menuBar_; }
  // "Анализ": each item opens a window of its own that follows the calculation (window_menu.h); the last,
  // "Экспорт модели SPICE...", writes the choke's SPICE model (ui/analysis_view/spice_export.h).
  QMenu* analysisMenu() const { return analysisMenu_; }
  ReportMenu* reportMenu() const { return reportMenu_; }
  // "Файл": saving, loading, the recent files and "Выход"; the title's file name and "*" (file_menu.h).
  FileMenu* fileMenu() const { return fileMenu_; }
  // "Анализ" -> "Анализ в окне программы": the analysis as a panel beside the controls instead of a window.
  QAction* dockAction() const { return dockAction_; }
  AnalysisWindow* analysisWindow() const;
  // The picture the next paint draws (129..136), 0 for none: chosen from the checked shape button and
  // the two "Добавление в базу" boxes as they are at that moment.
  int PictureToShow() const;

  // The window's comforts: the start-up's held messages, the marks of stale results and invalid
  // numbers, "Правка" -> "Копировать результаты" and the help window (created when first asked for).
  const StartupMessages& startupMessages() const { return *startupMessages_; }
  InputStateView& inputState() { return *inputState_; }
  void CopyResults();
  // "Правка" -> "Копировать результаты и анализ": the copy above, then the analysis of the last calculation
  // as the analysis window shows it (ui/analysis_view/analysis_copy.h).
  void CopyResultsWithAnalysis();
  // "Правка" -> "Отменить выбор сердечника": the core, gap and material before the adviser's last take.
  void UndoCoreTake();
  CoreTakes& coreTakes() { return *takes_; }
  QAction* undoTakeAction() const { return undoTake_; }
  QAction* copyWithAnalysisAction() const { return copyWithAnalysis_; }
  void ShowHelp();
  HelpWindow* helpWindow() const { return help_; }
  // While another program holds the catalogue's (or a settings file's) lock, the window waits with its
  // events running and, after a moment, a note saying so (lock_wait_note.h).
  const LockWaitNote& lockWait() const { return *lockWait_; }
  // The status line under the results: the analysis's verdict of the last calculation and its first reason,
  // on green, amber or red; the result boxes whose figure fails (the peak flux, the fill) drawn red. It is
  // found just after a calculation has been shown (a zero timer, several calculations in a row found once),
  // so the results appear as fast as before.
  QLabel* verdictLine() const { return verdictLine_; }
  // Finds the verdict now, if one is waiting (tests; the timer does it otherwise).
  void ShowVerdictNow();

 signals:
  // Every calculation, once the window shows its outcome (CQuandelDlg::lastInputs() and lastOutcome()).
  void calculated();

 protected:
  // The close box and Alt+F4 end as the "Выход" button does.
  void closeEvent(QCloseEvent* event) override;
  // Enter presses "Рассчитать!" (unless a focused push button takes it); it never closes the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class ClientArea;

  // "Анализ" -> "Подбор сердечника...": the adviser's window opens on first use and follows the
  // calculations from then on.
  void AddAdviserItem();
  void AddDockItem();
  void DockAnalysis(bool docked);
  // Gives `action` the shortcut `keys`, working wherever the focus is in the window.
  void AddWindowShortcut(QAction* action, const QKeySequence& keys);
  void OnNotification(int controlId, Notification notification);
  void Exit();
  void PaintPicture(QPainter& painter);
  QSvgRenderer* Renderer(int pictureId);

  ClientArea* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMenu* analysisMenu_ = nullptr;
  FileStore* files_ = nullptr;
  Prompts* prompts_ = nullptr;
  std::unique_ptr<QtControls> controls_;
  std::unique_ptr<QtPrompts> ownPrompts_;
  StartupMessages* startupMessages_ = nullptr;
  std::unique_ptr<CQuandelDlg> dialog_;
  std::unique_ptr<CoreTakes> takes_;
  QAction* undoTake_ = nullptr;
  QAction* copyWithAnalysis_ = nullptr;
  QLabel* verdictLine_ = nullptr;
  bool verdictWaiting_ = false;
  std::vector<int> redControls_;  // the result boxes drawn red now
  QPointer<AdviserWindow> adviser_;
  QPointer<AnalysisWindow> analysis_;
  ToolTipPresenter* toolTips_ = nullptr;
  InputStateView* inputState_ = nullptr;
  HelpWindow* help_ = nullptr;
  ReportMenu* reportMenu_ = nullptr;  // the "Файл" menu; a child of the window
  FileMenu* fileMenu_ = nullptr;      // its files; a child of the window
  QAction* analysisAction_ = nullptr;
  QAction* dockAction_ = nullptr;
  QHBoxLayout* panelRow_ = nullptr;
  std::map<int, std::unique_ptr<QSvgRenderer>> renderers_;
  std::unique_ptr<LockWaitNote> lockWait_;
  bool opened_ = false;
  bool exiting_ = false;
};

}  // namespace quandel
