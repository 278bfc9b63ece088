#include "cli/report_command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "ui/report/design_report.h"

extern char** environ;

namespace quandel {

namespace {

// Runs `program` with `arguments` (no shell) and waits for it; its exit status, or -1 when it could not be
// started or did not exit normally, with `why` set.
int Run(const std::string& program, const std::vector<std::string>& arguments, std::string& why) {
  std::vector<char*> argv;
  std::vector<std::string> owned = arguments;
  owned.insert(owned.begin(), program);
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    why = std::strerror(spawned);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      why = std::strerror(errno);
      return -1;
    }
  }
  if (!WIFEXITED(status)) {
    why = "it ended by a signal";
    return -1;
  }
  return WEXITSTATUS(status);
}

bool WritePdf(const std::string& html, const std::string& path, std::ostream& err) {
  std::string converter;
  for (const std::string& candidate : ReportPdfProgramCandidates(RunningProgramFolder())) {
    if (access(candidate.c_str(), X_OK) == 0) {
      converter = candidate;
      break;
    }
  }
  if (converter.empty()) {
    err << "quandel-calc: a PDF report needs " << kReportPdfProgram
        << " (built with the window, installed in /usr/lib/quandel/), which was not found; "
           "give a name ending in .html for an HTML report\n";
    return false;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quandel-report-XXXXXX.html";
  const int fd = mkstemps(pattern.data(), 5);
  if (fd < 0) {
    err << "quandel-calc: cannot make a temporary file for the report: " << std::strerror(errno) << "\n";
    return false;
  }
  size_t written = 0;
  while (written < html.size()) {
    const ssize_t n = write(fd, html.data() + written, html.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = written == html.size();
  close(fd);
  bool ok = false;
  if (!complete) {
    err << "quandel-calc: cannot write the temporary report file " << pattern << "\n";
  } else {
    std::string why;
    const int status = Run(converter, {pattern, path}, why);
    if (status < 0)
      err << "quandel-calc: " << converter << " failed: " << why << "\n";
    else if (status != 0)
      err << "quandel-calc: " << converter << " could not write the report '" << path << "' (status " << status
          << ")\n";
    ok = status == 0;
  }
  unlink(pattern.c_str());
  return ok;
}

}  // namespace

std::vector<std::string> ReportPdfProgramCandidates(const std::string& programFolder) {
  std::vector<std::string> candidates;
  if (!programFolder.empty()) {
    candidates.push_back(programFolder + "/" + kReportPdfProgram);
    candidates.push_back(programFolder + "/../lib/quandel/" + kReportPdfProgram);
  }
  candidates.push_back(std::string("/usr/lib/quandel/") + kReportPdfProgram);
  return candidates;
}

std::string RunningProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return std::string();
  path.resize(static_cast<size_t>(n));
  return FolderOf(path);  // the link's target is an absolute path
}

bool WriteReport(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                 std::time_t when, std::ostream& err) {
  const std::string html = DesignReportHtml(session.dialog(), session.controls(), options, when);
  if (!IsHtmlReportPath(path)) return WritePdf(html, path, err);
  std::string reason;
  if (!DefaultFileStore().WriteFileAtomic(path, html, &reason)) {
    err << "quandel-calc: cannot write the report '" << path << "': " << Cp1251ToUtf8(reason) << "\n";
    return false;
  }
  return true;
}

}  // namespace quandel
