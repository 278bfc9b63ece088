// Prompts answered from a script instead of a person: every message is recorded and answered from a
// queue of answers (OK when the queue is empty); the file dialogs take the next path of their queue, or
// are cancelled when it is empty. Used by the tests and the command-line front end.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace quandel {

struct RecordedMessage {
  std::string text;     // cp1251
  std::string caption;  // cp1251
  MessageButtons buttons;
};

class ScriptedPrompts final : public Prompts {
 public:
  MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                            MessageButtons buttons) override;
  bool AskSavePath(const FileDialogRequest& request, std::string& path) override;
  bool AskOpenPath(const FileDialogRequest& request, std::string& path) override;
  void ShowAbout() override { ++aboutShown; }

  std::deque<MessageAnswer> answers;
  std::deque<std::string> savePaths;
  std::deque<std::string> openPaths;

  std::vector<RecordedMessage> messages;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<FileDialogRequest> openRequests;
  int aboutShown = 0;
};

}  // namespace quandel
