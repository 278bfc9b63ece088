// The Qt tests need one application object before any widget exists. Without a display they run on
// Qt's offscreen platform.
#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>

#include "ui/qt/qt_look.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says so whenever a window asks for something it cannot do (raise, grab the
// keyboard); those notices carry no news for the tests and are dropped.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (standardHandler)
    standardHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  standardHandler = qInstallMessageHandler(QuietMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quandel::EnsureQuandelLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
