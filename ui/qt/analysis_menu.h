// The main window's "Анализ" menu: whichever window adds its command first creates it (before the
// "О программе..." command), the others find it by its title.
#pragma once

class QMenu;
class QMenuBar;

namespace quandel {

QMenu* AnalysisMenu(QMenuBar* menuBar);

}  // namespace quandel
