#include "ui/qt/help_window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "texts/front_texts.h"
#include "ui/qt/qt_look.h"

namespace quandel {

namespace {

// The page reads best about 80 characters wide; the window can be resized.
constexpr int kWidthPx = 640;
constexpr int kHeightPx = 600;

}  // namespace

const char* const HelpWindow::kPage = "qrc:/help/help_ru.html";

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint) {
  EnsureQuandelLook();
  setWindowTitle(QString::fromUtf8(texts::Text(texts::FrontText::kHelpTitle)));
  setWindowIcon(AppIcon());
  setModal(false);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl(QString::fromLatin1(texts::Text(texts::FrontText::kHelpPage))));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(browser_);
  resize(kWidthPx, kHeightPx);
}

}  // namespace quandel
