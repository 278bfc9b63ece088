#include "platform/scripted_prompts.h"

namespace quandel {

MessageAnswer ScriptedPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                           MessageButtons buttons) {
  messages.push_back({text, caption, buttons});
  if (answers.empty()) return MessageAnswer::Ok;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer;
}

bool ScriptedPrompts::AskSavePath(const FileDialogRequest& request, std::string& path) {
  saveRequests.push_back(request);
  if (savePaths.empty()) return false;
  path = savePaths.front();
  savePaths.pop_front();
  return true;
}

bool ScriptedPrompts::AskOpenPath(const FileDialogRequest& request, std::string& path) {
  openRequests.push_back(request);
  if (openPaths.empty()) return false;
  path = openPaths.front();
  openPaths.pop_front();
  return true;
}

}  // namespace quandel
