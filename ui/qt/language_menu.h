// The menu "Язык / Language": Russian (the described program's) or English, kept in the work folder's
// QuandelLanguage.ini (files/language_setting.h). The window's texts are worded when it opens, so a choice
// takes effect at the next start; the menu says so.
#pragma once

#include <string>

class QMenu;
class QMenuBar;
class QAction;

namespace quandel {

class FileStore;

// The language of this run, chosen once before any window opens: the choice kept in `workFolder`, else the
// locale (texts/language.h). A kept choice that cannot be read is said on standard error (no message box:
// the window starts in the locale's language).
void ChooseWindowLanguage(FileStore& files, const std::string& workFolder);

// Adds the menu to `bar` before `before` (nullptr: at the end).
QMenu* AddLanguageMenu(QMenuBar* bar, QAction* before, FileStore& files, const std::string& workFolder);

}  // namespace quandel
