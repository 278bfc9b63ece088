// The user's hands on real widgets, and the dialog harness built on them: typing goes through key
// presses, clicks through mouse presses, list items are chosen in the list's own drop-down view.
#pragma once

#include <QString>

#include <memory>
#include <ostream>
#include <string>

#include "tests/dialog_harness.h"

class QComboBox;
class QWidget;

// Failing comparisons of texts print the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quandel::testing {

// Replaces the text of an edit box or of a list's edit field by key presses: select all, delete, then
// one key per character.
void TypeInto(QWidget* widget, const QString& text);
// A left click on a push button, a radio button's mark or a check box's mark.
void ClickOn(QWidget* widget);
// Opens the list's drop-down view, moves to item `index` and presses Enter there.
void PickInList(QComboBox* combo, int index);

// A main dialog over real widgets on a host dialog; its prompts and files are the harness's.
std::unique_ptr<DialogHarness> MakeQtHarness(const std::string& workFolder);

}  // namespace quandel::testing
