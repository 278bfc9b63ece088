#include "app/no_display.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace quandel {

namespace {

QtMessageHandler previousHandler = nullptr;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// quandel-calc as installed beside the window program: <prefix>/bin when the window lives in
// <prefix>/lib/quandel, else the window's own folder (a build folder).
std::string CalcProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "quandel-calc";
  const std::filesystem::path folder = self.parent_path();
  if (folder.filename() == "quandel" && folder.parent_path().filename() == "lib")
    return (folder.parent_path().parent_path() / "bin" / "quandel-calc").string();
  return (folder / "quandel-calc").string();
}

void FatalToExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  ExplainNoDisplay(/*setButFailed=*/true);
  std::fflush(stderr);
  std::_Exit(kNoDisplayExitStatus);
}

}  // namespace

bool DisplayIsSet() {
  return !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty() ||
         !Environment("QT_QPA_PLATFORM").empty();
}

void ExplainNoDisplay(bool setButFailed) {
  if (setButFailed) {
    std::fprintf(stderr,
                 "Quandel needs a graphical display to show its window, and the one set could not be opened "
                 "(DISPLAY=%s, WAYLAND_DISPLAY=%s).\n",
                 Environment("DISPLAY").c_str(), Environment("WAYLAND_DISPLAY").c_str());
  } else {
    std::fprintf(stderr,
                 "Quandel needs a graphical display to show its window, and none is set (DISPLAY, "
                 "WAYLAND_DISPLAY).\n");
  }
  std::error_code error;
  const std::string folder = std::filesystem::current_path(error).string();
  const std::string calc = CalcProgram();
  std::fprintf(stderr, "The same calculation runs without a window:\n  %s --workdir \"%s\"\n  %s --help\n",
               calc.c_str(), folder.c_str(), calc.c_str());
}

void WatchForDisplayFailure() { previousHandler = qInstallMessageHandler(FatalToExit); }

void StopWatchingForDisplayFailure() {
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

}  // namespace quandel
