// Prompts that hold the window's message boxes back while the window is not on screen yet. The start-up
// calculation may warn (flux above the limit, window fill above 0.4, a missing catalogue); those boxes
// are to appear over the window, not before it. While holding, a message box with only an OK button is
// noted and answered OK at once (its only answer), and shown later, in the same order, by the window once
// it is visible. Questions (OK/Cancel), the file dialogs and the About box never wait: their answer is
// needed now, so they go straight through (the start-up asks none of them).
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/prompts.h"

namespace quandel {

struct HeldMessage {
  std::string text;     // cp1251
  std::string caption;  // cp1251
};

class HeldPrompts final : public Prompts {
 public:
  explicit HeldPrompts(Prompts& target) : target_(target) {}

  MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                            MessageButtons buttons) override;
  bool AskSavePath(const FileDialogRequest& request, std::string& path) override;
  bool AskOpenPath(const FileDialogRequest& request, std::string& path) override;
  void ShowAbout() override;

  // From now on OK-only messages are held.
  void Hold() { holding_ = true; }
  // From now on every message goes straight through; what is held stays held until taken.
  void StopHolding() { holding_ = false; }
  bool holding() const { return holding_; }

  // The oldest held message, removed from the queue; nothing when none is held.
  std::optional<HeldMessage> TakeHeld();
  std::size_t heldCount() const { return held_.size(); }
  // Shows `message` through the target now.
  void ShowNow(const HeldMessage& message);

 private:
  Prompts& target_;
  bool holding_ = false;
  std::deque<HeldMessage> held_;
};

}  // namespace quandel
