#include "ui/dialog/held_prompts.h"

#include <utility>

namespace quandel {

MessageAnswer HeldPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                       MessageButtons buttons) {
  if (holding_ && buttons == MessageButtons::Ok) {
    held_.push_back(HeldMessage{text, caption});
    return MessageAnswer::Ok;
  }
  return target_.ShowMessage(text, caption, buttons);
}

bool HeldPrompts::AskSavePath(const FileDialogRequest& request, std::string& path) {
  return target_.AskSavePath(request, path);
}

bool HeldPrompts::AskOpenPath(const FileDialogRequest& request, std::string& path) {
  return target_.AskOpenPath(request, path);
}

void HeldPrompts::ShowAbout() { target_.ShowAbout(); }

std::optional<HeldMessage> HeldPrompts::TakeHeld() {
  if (held_.empty()) return std::nullopt;
  HeldMessage message = std::move(held_.front());
  held_.pop_front();
  return message;
}

void HeldPrompts::ShowNow(const HeldMessage& message) {
  target_.ShowMessage(message.text, message.caption, MessageButtons::Ok);
}

}  // namespace quandel
