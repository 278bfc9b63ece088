// The window's modal questions as Qt dialogs: message boxes, the save and open file dialogs and the
// About box, all owned by the main window.
//
// The file dialogs are Qt's own (never a desktop's native one), so that they speak Russian with Qt's
// translations and name the ".sav" type by the request's own filter texts, never by the system's MIME
// database (which calls ".sav" an SPSS file). They start in the folder last used in either dialog, at
// first in the user's documents folder (else home), never in the program's hidden data folder. The save
// dialog asks before replacing an existing file, about the name the design is saved under.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "platform/prompts.h"

class QFileDialog;
class QWidget;

namespace quandel {

class QtPrompts : public Prompts {
 public:
  // `owner` is the window the dialogs are modal over (may be null).
  explicit QtPrompts(QWidget* owner);

  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons) override;
  bool AskSavePath(const FileDialogRequest& request, std::string& path) override;
  bool AskOpenPath(const FileDialogRequest& request, std::string& path) override;
  void ShowAbout() override;

  void SetOwner(QWidget* owner) { owner_ = owner; }
  // The program's own folder (catalogue and settings); the file dialogs never start in it.
  void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
  // The folder the next file dialog starts in.
  QString NextStartFolder() const;

 private:
  bool RunFileDialog(QFileDialog& dialog, std::string& path);
  void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) const;

  QWidget* owner_;
  std::string dataFolder_;  // file system bytes
  QString lastFolder_;      // the folder of the file last chosen in a file dialog
};

// The name filters of a file dialog request as the dialog shows them: "description (pattern)".
QStringList FileDialogFilters(const FileDialogRequest& request);

// The question before a file is replaced: "Файл «name» уже существует. Заменить его?", answered Yes or
// No (No is the default and the answer to Escape). true when the file may be replaced.
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path);

}  // namespace quandel
