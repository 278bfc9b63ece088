// Modal questions the dialog logic asks the user: message boxes and the open and save file dialogs.
// Implemented over Qt dialogs for the window and by a scripted stand-in for tests and the command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quandel {

// SaveDiscardCancel asks whether to save changes first: Ok saves, Discard goes on without saving.
enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Discard };

struct FileDialogRequest {
  std::string title;                                          // cp1251
  std::vector<std::pair<std::string, std::string>> filters;   // description (cp1251), pattern
  std::string initialName;                                    // cp1251; a name, never a path
  std::string defaultExtension;                               // without the point
  bool mustExist = false;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                    MessageButtons buttons) = 0;
  // true with the chosen path (bytes of the file system's own encoding), false when cancelled.
  virtual bool AskSavePath(const FileDialogRequest& request, std::string& path) = 0;
  virtual bool AskOpenPath(const FileDialogRequest& request, std::string& path) = 0;
  // The About box, modal over the main window.
  virtual void ShowAbout() {}
};

}  // namespace quandel
