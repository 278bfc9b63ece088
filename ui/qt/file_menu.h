// The files of the main window's "Файл" menu and its title:
//  - "Сохранить..." (Ctrl+S) and "Загрузить..." (Ctrl+O) press the window's buttons "Сохранить" and
//    "Загрузить" (the same handlers, dialogs and messages);
//  - "Последние файлы": the last eight designs saved or loaded, kept in the window settings file
//    (files/window_settings.h), so that they are there after a restart and in every window of the folder;
//  - "Выход" ends the window as the button "Выход" does;
//  - the title names the file the design was last saved to or loaded from, with a "*" once an input differs
//    from what that file holds;
//  - loading another design over such changes asks first whether to save them (Save, Discard, Cancel).
//    Closing asks nothing: the inputs are kept in "Quandel.ini" as ever.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace quandel {

class CQuandelDlg;
class FileStore;
class Prompts;
class QtControls;

class FileMenu final : public QObject {
  Q_OBJECT

 public:
  // The items go into `menu` (the "Файл" menu, before its first item; "Выход" last) of `window`, whose title
  // this keeps. `press` presses a button of the window as the user does; `exit` ends the window.
  FileMenu(QWidget& window, QMenu* menu, CQuandelDlg& dialog, QtControls& controls, Prompts& prompts,
           FileStore& files, std::function<void(int buttonId)> press, std::function<void()> exit);

  QAction* saveAction() const { return save_; }
  QAction* loadAction() const { return load_; }
  QAction* exitAction() const { return exit_; }
  QMenu* recentMenu() const { return recent_; }

  // Before "Загрузить" replaces the design: false when the user keeps it (Cancel, or a save that did not
  // happen). Asks only when the design came from a file and an input has changed since.
  bool MayReplaceDesign();
  // After the handler of "Сохранить" or "Загрузить" has run: a file saved or loaded becomes the window's
  // file and the newest recent file.
  void FileActionEnded();
  // Loads the recent file `path` as "Загрузить" loads a chosen one.
  void OpenRecent(const std::string& path);

  // The recent files as the settings file holds them now, newest first.
  std::vector<std::string> RecentFiles() const;
  // The window's file ("" for none) and whether an input has changed since it was saved or loaded.
  const std::string& currentFile() const { return file_; }
  bool modified() const { return modified_; }

 private:
  void Refresh();
  void UpdateTitle();
  void FillRecentMenu();
  void RememberRecent(const std::function<void(std::vector<std::string>&)>& edit);

  QWidget& window_;
  CQuandelDlg& dialog_;
  QtControls& controls_;
  Prompts& prompts_;
  FileStore& files_;
  std::function<void(int)> press_;
  QString baseTitle_;
  QAction* save_ = nullptr;
  QAction* load_ = nullptr;
  QAction* exit_ = nullptr;
  QMenu* recent_ = nullptr;
  std::string file_;
  std::vector<std::string> fileInputs_;  // the inputs as the file holds them
  bool modified_ = false;
};

}  // namespace quandel
