// The window's modal questions as Qt dialogs: message boxes, the save and open file dialogs and the
// About box, all owned by the main window.
#pragma once

#include <QStringList>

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

 private:
  bool RunFileDialog(QFileDialog& dialog, std::string& path);

  QWidget* owner_;
};

// The name filters of a file dialog request as the dialog shows them: "description (pattern)".
QStringList FileDialogFilters(const FileDialogRequest& request);

}  // namespace quandel
