// Which handler each notification of the main window reaches. Notifications come from the user only:
// a control changed by the program itself notifies nobody.
#pragma once

namespace quandel {

class CQuandelDlg;

enum class Notification { kClicked, kSelChange, kEditChange };

// Runs the handler of (control, notification); false when the window has none for it.
bool DispatchNotification(CQuandelDlg& dialog, int controlId, Notification notification);

// Command 57664 of the menu bar.
bool DispatchMenuCommand(CQuandelDlg& dialog, int commandId);

}  // namespace quandel
