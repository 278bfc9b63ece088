// The window told to end by a signal: in this process (the handler, the notifier, the window's end, also
// while a message box is open) and as a real program started on a folder and sent SIGTERM, SIGHUP or
// SIGINT.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/design_record.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/qt/main_window.h"
#include "ui/qt/termination_signals.h"

namespace quandel::testing {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(5);
  }
  return true;
}

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever started the tests, the ending start at their default action here, as in a terminal.
    for (int signo : kEndingSignals) std::signal(signo, SIG_DFL);
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
  }
  QuandelWindow& Open(Prompts* prompts) {
    window_ = std::make_unique<QuandelWindow>(folder_.path(), prompts, &files_);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> window_;
};

TEST_F(SignalTest, EachEndingSignalClosesTheWindowAsExitDoesAndWritesTheSettingsOnce) {
  for (int signo : kEndingSignals) {
    SCOPED_TRACE(signo);
    std::remove(folder_.File(kSettingsFileName).c_str());
    files_.writes = 0;
    QuandelWindow& window = Open(&prompts_);
    const TerminationSignals ending([&window](int) { window.RequestEnd(); });
    ASSERT_TRUE(ending.installed());
    TypeInto(window.controls().Widget(IDC_VOUT), QStringLiteral("31"));
    std::raise(signo);
    EXPECT_TRUE(WaitFor([&window] { return !window.isVisible(); }, 5000));
    std::raise(signo);  // a second request changes nothing
    QTest::qWait(50);
    EXPECT_EQ(window.result(), IDCANCEL);
    EXPECT_EQ(files_.writes, 1);
    DesignRecord written;
    ASSERT_TRUE(DecodeDesignRecord(folder_.Read(kSettingsFileName), written, nullptr));
    EXPECT_EQ(written.vout, "31");
    EXPECT_EQ(written.coreName, "EI 28.0/17.0/10.7/7.2 PC40");
  }
}

TEST_F(SignalTest, AnOpenQuestionIsAnsweredCancelBeforeTheWindowEnds) {
  // Real message boxes: the removal question is open (its own event loop runs) when SIGTERM comes.
  QuandelWindow* shown = nullptr;
  QTimer closeStartUpWarnings;
  QObject::connect(&closeStartUpWarnings, &QTimer::timeout, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (shown && box->text() == QStringLiteral("Вы уверены в удалении этого сердечника из базы?"))
      std::raise(SIGTERM);
    else
      box->close();
  });
  closeStartUpWarnings.start(10);
  QuandelWindow& window = Open(nullptr);
  shown = &window;
  const TerminationSignals ending([&window](int) { window.RequestEnd(); });
  TypeInto(window.controls().Widget(IDC_VOUT), QStringLiteral("32"));
  ClickOn(window.controls().Widget(IDC_DELETE_CORE));  // returns once the question has closed
  closeStartUpWarnings.stop();
  EXPECT_TRUE(WaitFor([&window] { return !window.isVisible(); }, 5000));
  EXPECT_EQ(folder_.Read(kCatalogueFileName), ShippedCatalogue());  // not removed: the answer was Cancel
  EXPECT_EQ(files_.writes, 1);
  DesignRecord written;
  ASSERT_TRUE(DecodeDesignRecord(folder_.Read(kSettingsFileName), written, nullptr));
  EXPECT_EQ(written.vout, "32");
}

// Whether process `pid` catches `signo` (its SigCgt mask in /proc), i.e. its handler is in place.
bool Catches(pid_t pid, int signo) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signo - 1)) & 1u;
  }
  return false;
}

TEST_F(SignalTest, TheProgramWritesTheSettingsWhenASignalEndsIt) {
  for (int signo : kEndingSignals) {
    SCOPED_TRACE(signo);
    std::remove(folder_.File(kSettingsFileName).c_str());
    const std::string program = QUANDEL_WINDOW_PROGRAM;
    const std::string folder = folder_.path();
    // The environment is made before the fork: the child of a process with threads may only make
    // async-signal-safe calls. Under the leak checker, the system libraries' lifetime allocations are
    // no leak of the program's.
    std::vector<std::string> environment;
    bool leakOptionsGiven = false;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
      leakOptionsGiven = leakOptionsGiven || entry.rfind("LSAN_OPTIONS=", 0) == 0;
      environment.push_back(entry);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    if (!leakOptionsGiven)
      environment.push_back("LSAN_OPTIONS=suppressions=" + std::string(QUANDEL_SOURCE_DIR) +
                            "/tests/qt/lsan.supp:print_suppressions=0");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    char* argv[] = {programCopy.data(), nullptr};
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int s : kEndingSignals) std::signal(s, SIG_DFL);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) ::dup2(quiet, 2);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
    // The start-up may show a message box; the signal closes it and then the window.
    QElapsedTimer clock;
    clock.start();
    while (!Catches(pid, signo) && clock.elapsed() < 20000) ::usleep(10000);
    ASSERT_TRUE(Catches(pid, signo)) << "the program did not install its handler";
    ::usleep(200000);  // let it get as far as its start-up message box, or the shown window
    ASSERT_EQ(::kill(pid, signo), 0);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && clock.elapsed() < 40000) ::usleep(10000);
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the program did not end";
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    DesignRecord written;
    ASSERT_TRUE(DecodeDesignRecord(folder_.Read(kSettingsFileName), written, nullptr));
    EXPECT_EQ(written.coreName, "EI 28.0/17.0/10.7/7.2 PC40");
    EXPECT_EQ(written.vout, "19");
  }
}

}  // namespace
}  // namespace quandel::testing
