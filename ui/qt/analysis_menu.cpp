#include "ui/qt/analysis_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quandel {

namespace {

const QString kTitle = QStringLiteral("Анализ");

}  // namespace

QMenu* AnalysisMenu(QMenuBar* menuBar) {
  for (QAction* action : menuBar->actions())
    if (action->menu() != nullptr && action->text().remove(QLatin1Char('&')) == kTitle) return action->menu();
  auto* menu = new QMenu(kTitle, menuBar);
  // Before the first plain command (the About command stays last, as a help command does).
  QAction* before = nullptr;
  for (QAction* action : menuBar->actions()) {
    if (action->menu() == nullptr) {
      before = action;
      break;
    }
  }
  menuBar->insertMenu(before, menu);
  return menu;
}

}  // namespace quandel
