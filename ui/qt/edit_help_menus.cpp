#include "ui/qt/edit_help_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <utility>

#include "texts/front_texts.h"
#include "ui/qt/qt_controls.h"
#include "ui/dialog/result_copy.h"

namespace quandel {

WindowMenus AddWindowMenus(QMenuBar* bar, QWidget* window, std::function<void()> copyResults,
                           std::function<void()> showHelp) {
  WindowMenus menus;
  QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().front();
  QAction* last = bar->actions().isEmpty() ? nullptr : bar->actions().back();

  auto* edit = new QMenu(QString::fromUtf8(texts::Text(texts::FrontText::kMenuEdit)), bar);
  menus.edit = edit;
  menus.copyResults = edit->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuCopyResults)));
  menus.copyResults->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QObject::connect(menus.copyResults, &QAction::triggered, window, std::move(copyResults));
  bar->insertMenu(first, edit);

  auto* help = new QMenu(QString::fromUtf8(texts::Text(texts::FrontText::kMenuHelp)), bar);
  menus.help = help->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuHelpItem)));
  menus.help->setShortcut(QKeySequence(Qt::Key_F1));
  QObject::connect(menus.help, &QAction::triggered, window, std::move(showHelp));
  bar->insertMenu(last, help);

  // On the window too, so that the shortcuts act whichever control has the focus.
  for (QAction* action : {menus.copyResults, menus.help}) {
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
  }
  return menus;
}

QAction* HelpMenuAction(QMenuBar* bar) {
  for (QAction* action : bar->actions())
    if (action->menu() != nullptr && action->text() == QString::fromUtf8(texts::Text(texts::FrontText::kMenuHelp))) return action;
  return nullptr;
}

QString ResultsClipboardText(const QtControls& controls) { return FromCp1251(ResultsTable(controls)); }

}  // namespace quandel
