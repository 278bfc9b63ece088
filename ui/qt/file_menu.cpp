#include "ui/qt/file_menu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "files/window_settings.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "platform/prompts.h"
#include "res/resource_ids.h"
#include "texts/front_texts.h"
#include "texts/pattern.h"
#include "ui/dialog/quandel_dlg.h"
#include "ui/dialog/shown_design.h"
#include "ui/qt/qt_controls.h"

namespace quandel {

namespace {

QString Words(texts::FrontText key) { return QString::fromUtf8(texts::Text(key)); }

QString ShownPath(const std::string& path) { return QDir::toNativeSeparators(QFile::decodeName(path.c_str())); }

// A message's text in code page 1251 from a pattern of the texts layer, {n} the file's name.
std::string MessageAbout(texts::FrontText key, const std::string& path) {
  const std::string name = QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString();
  return Cp1251(texts::Fill(texts::Text(key), {}, {{'n', name}}));
}

}  // namespace

FileMenu::FileMenu(QWidget& window, QMenu* menu, CQuandelDlg& dialog, QtControls& controls, Prompts& prompts,
                   FileStore& files, std::function<void(int)> press, std::function<void()> exit)
    : QObject(&window),
      window_(window),
      dialog_(dialog),
      controls_(controls),
      prompts_(prompts),
      files_(files),
      press_(std::move(press)),
      baseTitle_(window.windowTitle()) {
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
  save_ = new QAction(Words(texts::FrontText::kMenuSave), menu);
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save_, &QAction::triggered, this, [this] { press_(IDC_SAVE); });
  load_ = new QAction(Words(texts::FrontText::kMenuLoad), menu);
  load_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(load_, &QAction::triggered, this, [this] { press_(IDC_LOAD); });
  menu->insertAction(first, save_);
  menu->insertAction(first, load_);
  recent_ = new QMenu(Words(texts::FrontText::kMenuRecent), menu);
  menu->insertMenu(first, recent_);
  // Read when it opens: another window of the folder may have added a file since.
  connect(recent_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  FillRecentMenu();
  menu->insertSeparator(first);
  menu->addSeparator();
  exit_ = menu->addAction(Words(texts::FrontText::kMenuExit));
  connect(exit_, &QAction::triggered, this, std::move(exit));
  // On the window too, so that the shortcuts act whichever control has the focus.
  for (QAction* action : {save_, load_}) {
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
  }

  // The "*" follows every action of the user and every calculation.
  for (const QtControls::BuiltControl& built : controls_.built()) {
    if (built.control->id <= 0) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(built.widget)) {
      connect(edit, &QLineEdit::textEdited, this, [this] { Refresh(); });
    } else if (auto* combo = qobject_cast<QComboBox*>(built.widget)) {
      connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this] { Refresh(); });
      if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { Refresh(); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(built.widget)) {
      connect(button, &QAbstractButton::clicked, this, [this] { Refresh(); });
    }
  }
  dialog_.AddCalculationListener([this](const CalculationOutcome&) { QTimer::singleShot(0, this, [this] { Refresh(); }); });
}

bool FileMenu::MayReplaceDesign() {
  Refresh();
  if (file_.empty() || !modified_) return true;
  const MessageAnswer answer = prompts_.ShowMessage(MessageAbout(texts::FrontText::kUnsavedQuestion, file_),
                                                    Cp1251(texts::Text(texts::FrontText::kUnsavedCaption)),
                                                    MessageButtons::SaveDiscardCancel);
  if (answer == MessageAnswer::Discard) return true;
  if (answer != MessageAnswer::Ok) return false;
  press_(IDC_SAVE);
  return dialog_.lastFileActionEnd() == FileActionEnd::kDone;
}

void FileMenu::FileActionEnded() {
  if (dialog_.lastFileActionEnd() != FileActionEnd::kDone || dialog_.lastFilePath().empty()) return;
  file_ = dialog_.lastFilePath();
  fileInputs_ = ReadShownDesign(controls_).inputs;
  const std::string path = file_;
  RememberRecent([&path](std::vector<std::string>& recent) { recent = WithRecentFile(std::move(recent), path); });
  Refresh();
}

void FileMenu::OpenRecent(const std::string& path) {
  if (!MayReplaceDesign()) return;
  if (!files_.Exists(path)) {
    prompts_.ShowMessage(MessageAbout(texts::FrontText::kRecentMissing, path),
                         Cp1251(texts::Text(texts::FrontText::kCaptionWarning)), MessageButtons::Ok);
    RememberRecent([&path](std::vector<std::string>& recent) {
      recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    });
    return;
  }
  dialog_.LoadCalculationFile(path);
  FileActionEnded();
}

std::vector<std::string> FileMenu::RecentFiles() const {
  return ReadWindowSettings(files_, dialog_.workFolder()).recentFiles;
}

void FileMenu::Refresh() {
  const bool modified = !file_.empty() && ReadShownDesign(controls_).inputs != fileInputs_;
  modified_ = modified;
  UpdateTitle();
}

void FileMenu::UpdateTitle() {
  if (file_.empty()) {
    window_.setWindowTitle(baseTitle_);
    return;
  }
  const QString name = QFileInfo(QFile::decodeName(file_.c_str())).fileName();
  window_.setWindowTitle(name + (modified_ ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") + baseTitle_);
}

void FileMenu::FillRecentMenu() {
  recent_->clear();
  const std::vector<std::string> recent = RecentFiles();
  if (recent.empty()) {
    recent_->addAction(Words(texts::FrontText::kMenuRecentNone))->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < recent.size(); ++i) {
    QString shown = ShownPath(recent[i]);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    const std::string path = recent[i];
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
}

void FileMenu::RememberRecent(const std::function<void(std::vector<std::string>&)>& edit) {
  std::string reason;
  if (ChangeWindowSettings(files_, dialog_.workFolder(), [&edit](WindowSettings& settings) { edit(settings.recentFiles); },
                           &reason))
    return;
  prompts_.ShowMessage(Cp1251(texts::Text(texts::FrontText::kWindowSettingsNotKept)) + reason + ".",
                       Cp1251(texts::Text(texts::FrontText::kCaptionWarning)), MessageButtons::Ok);
}

}  // namespace quandel
