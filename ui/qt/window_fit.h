// Windows that fit the screen they are on: a window is never larger than the screen's available area (the
// desktop less its panels), stands inside it, and its size and place are remembered from one run to the
// next in the window settings file (files/window_settings.h), never in "Quandel.ini".
#pragma once

#include <QRect>
#include <QSize>

#include <string>

class QWidget;

namespace quandel {

class FileStore;

// The room a window may take on its screen: the available area, or nothing when the window has no screen.
QRect AvailableRoom(const QWidget* window);
// What the window's frame (title bar, borders) adds to its size: the frame's own once the window is shown,
// else a typical desktop frame.
QSize FrameAllowance(const QWidget* window);
// Puts a scrolled area filling `window` and returns the widget inside it, for the window's controls: the
// area asks for the whole of its content (a plain one asks for a few dozen lines at most), so the window
// can be as large as the screen allows and scrolls beyond that.
QWidget* ScrolledContent(QWidget* window);
// Shrinks `window` to the room its screen has (frame included) and moves it inside; it never grows it.
void FitIntoScreen(QWidget* window);
// Gives `window` the size and place kept under `name` when they are kept and still lie on a screen (fitted
// into it); false, with the window untouched, when there is none to use. A window of fixed size keeps
// its size and takes only the place.
bool RestorePlace(QWidget* window, const char* name, FileStore& files, const std::string& workFolder);
// From now on, whenever `window` is hidden or closed in another size or place than it was shown in (the user
// moved or resized it), its size and place are written under `name` (that one setting, changed in the file as
// it is then).
void KeepPlace(QWidget* window, const char* name, FileStore& files, const std::string& workFolder);

}  // namespace quandel
