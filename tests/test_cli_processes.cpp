// quandel-calc run as real processes: many at once on one catalogue, files that are protected,
// unreadable or behind a link, saved designs with their own core data, and the exit statuses and
// messages a script relies on. QUANDEL_CALC_PROGRAM (compiled in, or from the environment) names the
// program under test.
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <utility>
#include <filesystem>
#include <system_error>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/design_sheet.h"
#include "files/design_file.h"
#include "files/design_record.h"
#include "tests/test_support.h"

namespace quandel::testing {
namespace {

using Json = nlohmann::json;

// The user id and group id of "nobody" on Debian.
constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

std::string CalcProgram() {
  const char* fromEnvironment = std::getenv("QUANDEL_CALC_PROGRAM");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return QUANDEL_CALC_PROGRAM;
}

// quandel-calc where "nobody" can run it: a copy in a folder of its own under /tmp that everybody may
// enter, since the build folder may lie where only root can go (a clone in /root). Made once, before any
// fork; the folder goes when the tests end.
const std::string& ProgramForNobody() {
  static const TempFolder folder;
  static const std::string copy = [] {
    const std::string path = folder.File("quandel-calc");
    std::error_code failed;
    std::filesystem::copy_file(CalcProgram(), path, std::filesystem::copy_options::overwrite_existing, failed);
    if (failed || ::chmod(folder.path().c_str(), 0755) != 0 || ::chmod(path.c_str(), 0755) != 0) return CalcProgram();
    return path;
  }();
  return copy;
}

struct Finished {
  int status = -1;  // exit status; -1 when the program did not exit normally
  int signal = 0;   // the signal that ended it, 0 when it exited
  long maxResidentKiB = 0;
  std::string out, err;
};

// How a process is started, beyond its arguments.
struct Launch {
  bool asNobody = false;
  std::string input;             // a file for standard input; "" for none (/dev/null)
  std::string output;            // a file (or device) for standard output; "" for one in the scratch folder
  int outputDescriptor = -1;     // else a descriptor for standard output (a pipe's end)
  bool ignoreSigpipe = false;    // as some parents leave it to their children
  long fileSizeLimit = -1;       // bytes; -1 for none
  std::string lang;              // LANG for the program, LC_ALL and LC_MESSAGES unset; "" keeps the environment
};

extern "C" char** environ;

// The environment for a program started with `lang` (see Launch).
std::vector<std::string> EnvironmentWithLang(const std::string& lang) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable(*v);
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG") variables.push_back(variable);
  }
  variables.push_back("LANG=" + lang);
  return variables;
}

Launch Nobody(bool asNobody) {
  Launch launch;
  launch.asNobody = asNobody;
  return launch;
}

// A started quandel-calc; its standard output and error go to files in `scratch` (or where `Launch` says).
class Process {
 public:
  Process(const std::vector<std::string>& args, const TempFolder& scratch, int number, bool asNobody = false)
      : Process(args, scratch, number, Nobody(asNobody)) {}

  Process(const std::vector<std::string>& args, const TempFolder& scratch, int number, const Launch& launch)
      : outPath_(launch.output.empty() && launch.outputDescriptor < 0 ? scratch.File("out-" + std::to_string(number))
                                                                        : std::string()),
        errPath_(scratch.File("err-" + std::to_string(number))) {
    std::vector<std::string> argv = {launch.asNobody ? ProgramForNobody() : CalcProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string outPath = !launch.output.empty() ? launch.output : outPath_;
    const std::string inPath = launch.input.empty() ? std::string("/dev/null") : launch.input;
    std::vector<std::string> environment = launch.lang.empty() ? std::vector<std::string>() : EnvironmentWithLang(launch.lang);
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    // The child: only async-signal-safe calls from here on.
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = launch.outputDescriptor >= 0 ? launch.outputDescriptor
                                                 : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (launch.asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGid) != 0 || ::setuid(kNobodyUid) != 0))
      ::_exit(125);
    if (launch.ignoreSigpipe) ::signal(SIGPIPE, SIG_IGN);
    if (launch.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit), static_cast<rlim_t>(launch.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(124);
    }
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    if (launch.lang.empty())
      ::execv(pointers[0], pointers.data());
    else
      ::execve(pointers[0], pointers.data(), environmentPointers.data());
    ::_exit(127);
  }

  Finished Wait() {
    Finished run;
    int raw = 0;
    rusage usage {};
    if (pid_ > 0 && ::wait4(pid_, &raw, 0, &usage) == pid_) {
      if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
      if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
      run.maxResidentKiB = usage.ru_maxrss;
    }
    if (!outPath_.empty()) run.out = ReadAll(outPath_);
    run.err = ReadAll(errPath_);
    return run;
  }

 private:
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string outPath_, errPath_;
  pid_t pid_ = -1;
};

// The catalogue the folder starts with: four cores of other shapes, one with a name inside another.
std::string StartCatalogue() {
  return Entry("EI 28.0/17.0/10.7/7.2 PC40", "90.00", "60.00", "48.0", "5.000", "2300") +
         Entry("E 42/21/15 N27", "178.00", "216.00", "97.0", "17.300", "1800") +
         Entry("Ring EI 20 N87", "20.00", "150.00", "50.0", "1.000", "2200") +
         Entry("E 65/32/27 N87", "535.00", "457.42", "147.0", "78.650", "1727");
}

std::string NewName(int i) { return "P" + std::to_string(i); }
std::string NewEntry(int i) { return Entry(NewName(i) + " N87", "50", "40", "40", "2", std::to_string(2000 + i)); }

std::vector<std::string> AddArgs(const std::string& folder, const std::string& name, int mu = 2000) {
  return {"--workdir", folder, "--add-core", name, "--mode", "data", "--set", "shape=4", "--set", "material=N87",
          "--set", "ae=50", "--set", "an=40", "--set", "le=40", "--set", "ve=2", "--set", "mu=" + std::to_string(mu)};
}

class CliProcesses : public ::testing::Test {
 protected:
  void SetUp() override { work_.Write("BaseCores.txt", StartCatalogue()); }
  Finished Calc(const std::vector<std::string>& args, bool asNobody = false) {
    return Process(args, scratch_, ++runs_, asNobody).Wait();
  }
  Finished Calc(const std::vector<std::string>& args, const Launch& launch) {
    return Process(args, scratch_, ++runs_, launch).Wait();
  }
  // Runs under a file-size limit (bytes), as `prlimit --fsize`; the results go nowhere, so that only the file
  // written under test meets the limit.
  Finished CalcWithFileSizeLimit(const std::vector<std::string>& args, long bytes) {
    Launch launch;
    launch.output = "/dev/null";
    launch.fileSizeLimit = bytes;
    return Process(args, scratch_, ++runs_, launch).Wait();
  }
  std::string Catalogue() const { return work_.Read("BaseCores.txt"); }

  TempFolder work_, scratch_;
  int runs_ = 0;
};

// Whether this machine lets the tests run a program as "nobody" (they run as root in the sandbox).
bool CanRunAsNobody() {
  if (::geteuid() != 0) return false;
  TempFolder probe;
  Process p({"--fields"}, probe, 0, /*asNobody=*/true);
  return p.Wait().status == 0;
}

TEST_F(CliProcesses, TwentyParallelAdditionsKeepEveryEntry) {
  constexpr int kPrograms = 20;
  std::vector<Process> programs;
  programs.reserve(kPrograms);
  for (int i = 0; i < kPrograms; ++i) programs.emplace_back(AddArgs(work_.path(), NewName(i), 2000 + i), scratch_, i);
  for (int i = 0; i < kPrograms; ++i) {
    const Finished run = programs[static_cast<size_t>(i)].Wait();
    EXPECT_EQ(run.status, 0) << NewName(i) << ": " << run.err;
  }
  const std::string text = Catalogue();
  EXPECT_EQ(text.compare(0, StartCatalogue().size(), StartCatalogue()), 0);  // every old entry, untouched
  size_t newBytes = 0;
  for (int i = 0; i < kPrograms; ++i) {
    SCOPED_TRACE(NewName(i));
    const size_t at = text.find(NewEntry(i));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(NewEntry(i), at + 1), std::string::npos);
    newBytes += NewEntry(i).size();
  }
  EXPECT_EQ(text.size(), StartCatalogue().size() + newBytes);  // and nothing else
}

TEST_F(CliProcesses, TwentyParallelRemovalsLeaveNoneOfTheTwenty) {
  constexpr int kPrograms = 20;
  std::string all = StartCatalogue();
  for (int i = 0; i < kPrograms; ++i) all += NewEntry(i);
  work_.Write("BaseCores.txt", all);
  std::vector<Process> programs;
  programs.reserve(kPrograms);
  for (int i = 0; i < kPrograms; ++i)
    programs.emplace_back(std::vector<std::string>{"--workdir", work_.path(), "--set", "shape=4", "--remove-core",
                                                   NewName(i) + " N87"},
                          scratch_, i);
  for (int i = 0; i < kPrograms; ++i) {
    const Finished run = programs[static_cast<size_t>(i)].Wait();
    EXPECT_EQ(run.status, 0) << NewName(i) << ": " << run.err;
  }
  EXPECT_EQ(Catalogue(), StartCatalogue());
}

TEST_F(CliProcesses, AProtectedCatalogueIsNeverReplaced) {
  ASSERT_EQ(::chmod(work_.File("BaseCores.txt").c_str(), 0444), 0);
  const Finished add = Calc(AddArgs(work_.path(), "X"));
  EXPECT_EQ(add.status, 1);
  EXPECT_NE(add.err.find("файл защищён от записи"), std::string::npos) << add.err;
  EXPECT_NE(add.err.find("Сердечник не добавлен."), std::string::npos) << add.err;
  const Finished remove = Calc({"--workdir", work_.path(), "--set", "shape=0", "--remove-core", "E 42"});
  EXPECT_EQ(remove.status, 1);
  EXPECT_NE(remove.err.find("файл защищён от записи"), std::string::npos) << remove.err;
  EXPECT_EQ(Catalogue(), StartCatalogue());
}

TEST_F(CliProcesses, AnUnreadableCatalogueIsReportedAndNeverReplaced) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "cannot run a program as nobody here";
  // A catalogue of root's with mode 0600, in a folder everybody may write: "nobody" cannot read it, but
  // could rename a file over it.
  ASSERT_EQ(::chmod(work_.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(work_.File("BaseCores.txt").c_str(), 0600), 0);
  const Finished start = Calc({"--workdir", work_.path(), "--json"}, /*asNobody=*/true);
  EXPECT_EQ(start.status, 0) << start.err;
  const Json result = Json::parse(start.out, nullptr, false);
  ASSERT_TRUE(result.is_object()) << start.out;
  ASSERT_EQ(result["startup_messages"].size(), 1u) << start.out;
  EXPECT_EQ(result["startup_messages"][0]["text"],
            "Не удаётся прочитать файл базы данных сердечников «BaseCores.txt».\nПричина: нет прав на чтение.\n"
            "Пока файл недоступен, сердечники не добавляются и не удаляются.");

  const Finished add = Calc(AddArgs(work_.path(), "X"), /*asNobody=*/true);
  EXPECT_EQ(add.status, 1);
  EXPECT_NE(add.err.find("нет прав на чтение.\nСердечник не добавлен."), std::string::npos) << add.err;
  EXPECT_EQ(Catalogue(), StartCatalogue());
  struct stat st {};
  ASSERT_EQ(::stat(work_.File("BaseCores.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);  // still root's file, not one written by nobody
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(CliProcesses, ADanglingLinkGetsItsTargetAndStaysALink) {
  ASSERT_EQ(::mkdir(work_.File("shared").c_str(), 0755), 0);
  std::remove(work_.File("BaseCores.txt").c_str());
  ASSERT_EQ(::symlink("shared/cores.txt", work_.File("BaseCores.txt").c_str()), 0);
  const Finished add = Calc(AddArgs(work_.path(), "X"));
  EXPECT_EQ(add.status, 0) << add.err;
  struct stat st {};
  ASSERT_EQ(::lstat(work_.File("BaseCores.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(work_.Read("shared/cores.txt"), Entry("X N87", "50", "40", "40", "2", "2000"));
}

TEST_F(CliProcesses, ExitStatusesTellWhatHappened) {
  work_.Write("damaged.sav", std::string("\x01\x00\x00", 3));
  DesignRecord big;
  big.vout.assign(65537, '7');
  work_.Write("big.sav", EncodeDesignRecord(big));
  work_.Write("protected.sav", "old");
  ASSERT_EQ(::chmod(work_.File("protected.sav").c_str(), 0444), 0);
  ASSERT_EQ(::mkdir(work_.File("folder.sav").c_str(), 0755), 0);
  const std::string w = work_.path();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* errHas;  // a piece of standard error
  };
  const Case cases[] = {
      {"a design", {"--workdir", w, "--set", "shape=0", "--core", "E 65"}, 0, ""},
      {"--load of a missing file", {"--workdir", w, "--load", work_.File("none.sav")}, 1, "cannot load"},
      {"--load of a damaged file", {"--workdir", w, "--load", work_.File("damaged.sav")}, 1, "файл повреждён"},
      {"--load of a text over 64 KiB", {"--workdir", w, "--load", work_.File("big.sav")}, 1, "файл повреждён"},
      {"--load of a folder", {"--workdir", w, "--load", work_.File("folder.sav")}, 1, "это папка"},
      {"--save into a missing folder", {"--workdir", w, "--save", work_.File("none/x.sav")}, 1, "папка не найдена"},
      {"--save over a protected file", {"--workdir", w, "--save", work_.File("protected.sav")}, 1, "защищён"},
      {"--add-core with an empty name", {"--workdir", w, "--add-core", "", "--mode", "data"}, 1, "needs a core name"},
      {"--add-core without mu", {"--workdir", w, "--add-core", "Y", "--mode", "data"}, 1, "магнитную проницаемость"},
      {"--remove-core with an empty name", {"--workdir", w, "--remove-core", ""}, 1, "needs a core name"},
      {"--remove-core of no listed core", {"--workdir", w, "--remove-core", "no such"}, 1, "nothing was removed"},
      {"--remove-core of a name inside another", {"--workdir", w, "--remove-core", "EI 20"}, 1, "nothing was removed"},
      {"--workdir that is a file", {"--workdir", work_.File("BaseCores.txt")}, 2, "not a folder"},
      {"--workdir that is missing", {"--workdir", work_.File("none")}, 2, "not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished run = Calc(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    if (std::string(c.what).rfind("--load", 0) == 0) {
      EXPECT_TRUE(run.out.empty());  // no results of a design that was not loaded
    }
  }
  EXPECT_EQ(Catalogue(), StartCatalogue());
  EXPECT_EQ(work_.Read("protected.sav"), "old");
}

TEST_F(CliProcesses, StartUpMessagesAreKeptApartFromTheDesignsOwn) {
  // In the shipped catalogue the start-up core "EI 28.0/17.0/10.7/7.2 PC40" gives a flux warning with the
  // default inputs; the larger E 65/32/27 N87 asked for gives none.
  std::ifstream shipped(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  work_.Write("BaseCores.txt", std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
  const std::vector<std::string> args = {"--workdir", work_.path(), "--set", "shape=0", "--core", "E 65/32/27 N87"};
  std::vector<std::string> json = args;
  json.push_back("--json");
  const Finished asJson = Calc(json);
  ASSERT_EQ(asJson.status, 0) << asJson.err;
  const Json result = Json::parse(asJson.out, nullptr, false);
  ASSERT_TRUE(result.is_object());
  EXPECT_TRUE(result["messages"].empty()) << result["messages"].dump();
  ASSERT_EQ(result["startup_messages"].size(), 1u);
  EXPECT_EQ(result["startup_messages"][0]["text"].get<std::string>().rfind("Амплитуда индукции", 0), 0u);

  const Finished asText = Calc(args);
  EXPECT_EQ(asText.status, 0);
  EXPECT_EQ(asText.err, "");
  std::vector<std::string> verbose = args;
  verbose.push_back("--verbose");
  const Finished asVerboseText = Calc(verbose);
  EXPECT_NE(asVerboseText.err.find("Амплитуда индукции"), std::string::npos);
}

TEST_F(CliProcesses, ALoadedDesignWhoseCoreIsGoneComesBackWithItsOwnData) {
  const std::string w = work_.path();
  const Finished save = Calc({"--workdir", w, "--set", "shape=0", "--core", "E 42/21/15", "--set", "material=Россия",
                         "--save", work_.File("d.sav")});
  ASSERT_EQ(save.status, 0) << save.err;
  SavedDesign saved;
  ASSERT_TRUE(DecodeSavedDesign(work_.Read("d.sav"), saved, nullptr));
  ASSERT_TRUE(saved.tail.has_value());
  ASSERT_EQ(Calc({"--workdir", w, "--set", "shape=0", "--remove-core", "E 42/21/15 N27"}).status, 0);

  const Finished load = Calc({"--workdir", w, "--load", work_.File("d.sav"), "--json"});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_NE(load.err.find("Сердечника «E 42/21/15 N27» нет в базе данных."), std::string::npos) << load.err;
  const Json result = Json::parse(load.out, nullptr, false);
  ASSERT_TRUE(result.is_object());
  EXPECT_EQ(result["fields"]["material"], "Россия");
  EXPECT_EQ(result["fields"]["ae"], "178.00");
  EXPECT_EQ(result["fields"]["core_name"], "E 42/21/15 N27");
  EXPECT_NE(result["fields"]["turns"], "");
  // Nothing was added.
  EXPECT_EQ(Catalogue().find("E 42/21/15"), std::string::npos);
}

TEST_F(CliProcesses, ACoreNamedWithAMeasuredFerriteSelectsItAndASavedDesignKeepsIt) {
  const std::string w = work_.path();
  work_.Write("BaseCores.txt",
              StartCatalogue() + Entry("ETD 34/17/11 3C94", "97.10", "141.00", "78.6", "7.640", "1900"));
  const Finished picked = Calc({"--workdir", w, "--set", "shape=3", "--core", "ETD 34", "--save", work_.File("m.sav"),
                                "--json"});
  ASSERT_EQ(picked.status, 0) << picked.err;
  const Json fromPick = Json::parse(picked.out, nullptr, false);
  ASSERT_TRUE(fromPick.is_object());
  EXPECT_EQ(fromPick["fields"]["core_name"], "ETD 34/17/11 3C94");
  EXPECT_EQ(fromPick["fields"]["material"], "3C94");

  // Another material over the same core, then the saved design again: 3C94 and its figures come back.
  const Finished other = Calc({"--workdir", w, "--set", "shape=3", "--core", "ETD 34", "--set", "material=N49", "--json"});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_NE(Json::parse(other.out, nullptr, false)["fields"]["core_loss"], fromPick["fields"]["core_loss"]);
  const Finished load = Calc({"--workdir", w, "--load", work_.File("m.sav"), "--json"});
  ASSERT_EQ(load.status, 0) << load.err;
  const Json loaded = Json::parse(load.out, nullptr, false);
  ASSERT_TRUE(loaded.is_object());
  EXPECT_EQ(loaded["fields"]["material"], "3C94");
  EXPECT_EQ(loaded["fields"]["core_loss"], fromPick["fields"]["core_loss"]);
  EXPECT_EQ(loaded["fields"]["b_limit"], fromPick["fields"]["b_limit"]);
}

TEST_F(CliProcesses, TheUnassignedByte98IsKeptAsTheWindowKeepsIt) {
  DesignRecord odd;
  odd.vout = "19\x98";
  odd.coreName = "E 42/21/15 N27";
  work_.Write("odd.sav", EncodeDesignRecord(odd));
  const Finished run = Calc({"--workdir", work_.path(), "--load", work_.File("odd.sav"), "--save", work_.File("again.sav"),
                             "--json"});
  // The record holds no other input, so the calculation stops (status 1); the texts are kept all the same.
  EXPECT_NE(run.out.find("\"vout\": \"19\xEF\xBF\xBD\""), std::string::npos) << run.out;
  DesignRecord again;
  ASSERT_TRUE(DecodeDesignRecord(work_.Read("again.sav"), again, nullptr));
  EXPECT_EQ(again.vout, "19\x98");
  // Shown as U+FFFD, and typed back as such it is the byte again.
  const Finished typed = Calc({"--set", "vout=19\xEF\xBF\xBD", "--save", work_.File("typed.sav")});
  ASSERT_TRUE(DecodeDesignRecord(work_.Read("typed.sav"), again, nullptr));
  EXPECT_EQ(again.vout, "19\x98");
}

TEST_F(CliProcesses, APickedCoreShowsItsDesignsMessagesOnce) {
  // The small ring with the default inputs gives one flux warning; picked by --core or given by its data,
  // the design is the same and so are its messages.
  const std::string w = work_.path();
  const Finished picked = Calc({"--workdir", w, "--set", "shape=4", "--core", "Ring", "--json"});
  const Finished given = Calc({"--workdir", w, "--set", "shape=4", "--set", "ae=20.00", "--set", "an=150.00", "--set",
                               "le=50.0", "--set", "ve=1.000", "--set", "mu=2200", "--set", "material=N87", "--json"});
  ASSERT_EQ(picked.status, 0) << picked.err;
  ASSERT_EQ(given.status, 0) << given.err;
  const Json fromPick = Json::parse(picked.out, nullptr, false), fromData = Json::parse(given.out, nullptr, false);
  ASSERT_TRUE(fromPick.is_object() && fromData.is_object());
  EXPECT_EQ(fromPick["fields"]["core_name"], "Ring EI 20 N87");
  ASSERT_EQ(fromData["messages"].size(), 1u) << fromData["messages"].dump();
  EXPECT_EQ(fromPick["messages"], fromData["messages"]);
  EXPECT_EQ(fromPick["fields"]["bpk"], fromData["fields"]["bpk"]);
  const Finished asText = Calc({"--workdir", w, "--set", "shape=4", "--core", "Ring"});
  const size_t first = asText.err.find("Амплитуда индукции");
  ASSERT_NE(first, std::string::npos) << asText.err;
  EXPECT_EQ(asText.err.find("Амплитуда индукции", first + 1), std::string::npos) << asText.err;
}

TEST_F(CliProcesses, AnAnalysisWithoutACoreAnalysesTheDefaultDesign) {
  // No work folder and no core: the window's default design, on the catalogue shipped beside the program.
  const Finished run = Calc({"--json", "--analysis"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json result = Json::parse(run.out, nullptr, false);
  ASSERT_TRUE(result.is_object()) << run.out;
  EXPECT_EQ(result["fields"]["core_name"], "EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_NE(result["fields"]["turns"], "");
  ASSERT_TRUE(result["analysis"].is_object());
  EXPECT_TRUE(result["analysis"]["saturation"]["peak_flux_hot_t"].is_number()) << result["analysis"].dump();
  // A design with a core of its own keeps it; without --analysis nothing is read.
  const Finished own = Calc({"--json", "--analysis", "--set", "ae=80", "--set", "an=50", "--set", "le=50", "--set",
                             "ve=4", "--set", "mu=1800", "--set", "material=PC40"});
  EXPECT_EQ(Json::parse(own.out, nullptr, false)["fields"]["core_name"], "");
  EXPECT_EQ(Json::parse(Calc({"--json"}).out, nullptr, false)["fields"]["core_name"], "");
}

TEST_F(CliProcesses, AnswersThatCannotBeWrittenFailTheRun) {
  std::string lines;
  for (int i = 0; i < 400; ++i) lines += "{\"gap\":\"0." + std::to_string(100 + i) + "\"}\n";
  work_.Write("designs.jsonl", lines);
  const std::string w = work_.path();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    Launch launch;
  };
  Launch full;
  full.output = "/dev/full";
  Launch limited;  // a file-size limit stands for a disk that fills up after 20 KB
  limited.fileSizeLimit = 20000;
  const Case cases[] = {
      {"a design to a full disk", {"--workdir", w, "--json", "--analysis"}, full},
      {"the text of a design to a full disk", {"--set", "gap=0,6"}, full},
      {"the field list to a full disk", {"--fields"}, full},
      {"a batch to a full disk", {"--batch", work_.File("designs.jsonl")}, full},
      {"a batch beyond a file-size limit", {"--batch", work_.File("designs.jsonl")}, limited},
      {"the help to a full disk", {"--help"}, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished run = Calc(c.args, c.launch);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("quandel-calc: cannot write the output: "), std::string::npos) << run.err;
  }
}

TEST_F(CliProcesses, AReaderThatClosedThePipeEndsTheRunQuietly) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "{\"gap\":\"0." + std::to_string(100 + i) + "\"}\n";
  work_.Write("designs.jsonl", lines);
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored by the parent" : "SIGPIPE as it comes");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);  // the reader is gone before the first answer
    Launch closed;
    closed.outputDescriptor = ends[1];
    closed.ignoreSigpipe = ignored;
    const Finished run = Calc({"--batch", work_.File("designs.jsonl")}, closed);
    ::close(ends[1]);
    EXPECT_EQ(run.signal, SIGPIPE) << "status " << run.status;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(CliProcesses, BatchAnswersEveryLineWhateverItHolds) {
  const std::string design = "{\"gap\":\"0,6\",\"ae\":\"80\",\"an\":\"50\",\"le\":\"50\",\"ve\":\"4\",\"mu\":\"1800\"}";
  const std::string fits = "{\"core_name\":\"" + std::string((1 << 20) - 16, 'x') + "\"}";  // 1 MiB exactly
  ASSERT_EQ(fits.size(), size_t{1} << 20);
  const std::string tooLong = "{\"core_name\":\"" + std::string(1 << 20, 'x') + "\"}";
  struct Line {
    std::string text;
    const char* answerHas;  // a piece of the line's answer
  };
  const Line lines[] = {
      {"{\"gap\":1e999999}", "\"error\":\"bad value"},
      {"{\"gap\":-1e400}", "\"error\":\"bad value"},
      {"{\"gap\":18446744073709551615}", "\"gap\":\"18446744073709551615\""},
      {"{\"gap\":[1,2]}", "\"error\":\"field 'gap' must be a string or a number\""},
      {"{\"gap\":\"0,6\"", "\"error\":\"malformed JSON"},
      {tooLong, "\"error\":\"line longer than 1048576 bytes (1 MiB): not read\""},
      {fits, "\"fields\":{\"core_name\":\"xxxx"},
      {design, "\"turns\":\"4\""},
  };
  std::string input;
  for (const Line& line : lines) input += line.text + "\n";
  input += tooLong;  // and once more as the last line, without a line break
  work_.Write("lines.jsonl", input);
  const Finished run = Calc({"--batch", work_.File("lines.jsonl")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> answers;
  for (size_t at = 0, next; (next = run.out.find('\n', at)) != std::string::npos; at = next + 1)
    answers.push_back(run.out.substr(at, next - at));
  ASSERT_EQ(answers.size(), std::size(lines) + 1);
  for (size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i].text.substr(0, 40));
    EXPECT_NE(answers[i].find(lines[i].answerHas), std::string::npos) << answers[i].substr(0, 300);
  }
  EXPECT_NE(answers.back().find("line longer than"), std::string::npos);
}

TEST_F(CliProcesses, BatchMemoryStaysBoundedOnAHugeLine) {
  work_.Write("short.jsonl", "{\"gap\":\"0,6\"}\n");
  const Finished small = Calc({"--batch", work_.File("short.jsonl")});
  constexpr size_t kHuge = size_t{32} << 20;
  {
    std::ofstream huge(work_.File("huge.jsonl"), std::ios::binary);
    huge << "{\"core_name\":\"";
    const std::string block(1 << 20, 'x');
    for (size_t written = 0; written < kHuge; written += block.size()) huge << block;
    huge << "\"}\n{\"gap\":\"0,6\"}\n";
  }
  const Finished big = Calc({"--batch", work_.File("huge.jsonl")});
  ASSERT_EQ(big.status, 0) << big.err;
  EXPECT_NE(big.out.find("line longer than"), std::string::npos);
  EXPECT_NE(big.out.find("\"gap\":\"0.6\""), std::string::npos);  // the next line ran
  // Held whole, the line alone would add 32 MiB; read past, it adds no more than the 1 MiB limit.
  EXPECT_LT(big.maxResidentKiB, small.maxResidentKiB + 16 * 1024)
      << "short run " << small.maxResidentKiB << " KiB, huge line " << big.maxResidentKiB << " KiB";
}

TEST_F(CliProcesses, NoEmptySuccess) {
  const std::string w = work_.path();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* errHas;
  };
  const Case cases[] = {
      {"--report with an empty name", {"--workdir", w, "--report", ""}, 2, "--report needs a file name"},
      {"--spice with an empty name", {"--workdir", w, "--spice", ""}, 2, "--spice needs a file name"},
      {"--save with an empty name", {"--workdir", w, "--save", ""}, 2, "--save needs a file name"},
      {"--load with an empty name", {"--workdir", w, "--load", ""}, 2, "--load needs a file name"},
      {"--list on a missing catalogue", {"--workdir", w + "/empty", "--list"}, 1, "could not be read"},
      {"--list on a catalogue that is a folder", {"--workdir", w + "/folder", "--list"}, 1, "could not be read"},
  };
  ASSERT_EQ(::mkdir(work_.File("empty").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(work_.File("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(work_.File("folder/BaseCores.txt").c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished run = Calc(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // An empty catalogue that can be read is an empty list.
  work_.Write("empty/BaseCores.txt", "");
  const Finished listed = Calc({"--workdir", w + "/empty", "--list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "");
}

TEST_F(CliProcesses, FieldsSayWhatTheyTake) {
  const Finished run = Calc({"--fields", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json described = Json::parse(run.out, nullptr, false);
  ASSERT_TRUE(described.is_object()) << run.out;
  const Json& fields = described["fields"];
  std::vector<std::string> names;
  for (const TextFieldInfo& field : TextFields()) names.push_back(field.name);
  for (const IntFieldInfo& field : IntFields()) names.push_back(field.name);
  ASSERT_EQ(fields.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Json& field = fields[i];
    EXPECT_EQ(field["name"], names[i]);
    EXPECT_NE(field["label"], "");
    EXPECT_NE(field["accepted"], "");
    EXPECT_TRUE(field["kind"] == "input" || field["kind"] == "core data" || field["kind"] == "result" ||
                field["kind"] == "internal");
  }
  auto accepted = [&fields](const std::string& name) {
    for (const Json& field : fields)
      if (field["name"] == name) return field["accepted"].get<std::string>();
    return std::string();
  };
  for (const char* piece : {"0 E", "1 EI", "2 ER", "3 ETD", "4 other"}) EXPECT_NE(accepted("shape").find(piece), std::string::npos);
  for (const char* piece : {"0 step-up", "1 step-down"}) EXPECT_NE(accepted("topology").find(piece), std::string::npos);
  for (const char* piece : {"N27", "N87", "PC40", "Россия"}) EXPECT_NE(accepted("material").find(piece), std::string::npos);
  const Finished text = Calc({"--fields"});
  EXPECT_NE(text.out.find("vin_min       input     V         Напряжение питания (мин.), В; a number"), std::string::npos)
      << text.out;
  const Finished help = Calc({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* status : {"Exit status:\n", "\n  0  ", "\n  1  ", "\n  2  "})
    EXPECT_NE(help.out.find(status), std::string::npos) << status;
}

// The kinds of thing a writer may find at its target, each made in the test's own folder.
enum class Target { kPipe, kDevice, kSocket, kFolder, kProtected };

// Makes `kind` at `path`; false when this machine does not allow it (a device node needs root).
bool MakeTarget(Target kind, const std::string& path) {
  switch (kind) {
    case Target::kPipe: return ::mkfifo(path.c_str(), 0666) == 0;
    case Target::kDevice: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null
    case Target::kSocket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      path.copy(address.sun_path, path.size());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      return bound;
    }
    case Target::kFolder: return ::mkdir(path.c_str(), 0755) == 0;
    case Target::kProtected: {
      std::ofstream(path, std::ios::binary) << "old";
      return ::chmod(path.c_str(), 0444) == 0;
    }
  }
  return false;
}

mode_t KindOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool HasTemporaryFile(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

// The design the writers below write out.
std::vector<std::string> DesignArgs(const std::string& folder) {
  return {"--workdir", folder, "--set", "shape=0", "--core", "E 65"};
}

TEST_F(CliProcesses, WritersRefuseWhatIsNoRegularFileAndWhatIsProtected) {
  // As root too: a device, a pipe, a socket, a folder or a file without write bits stays what it was.
  const struct {
    Target kind;
    const char* name;
  } targets[] = {{Target::kPipe, "pipe"},     {Target::kDevice, "device"},      {Target::kSocket, "socket"},
                 {Target::kFolder, "folder"}, {Target::kProtected, "protected"}};
  const struct {
    const char* option;
    const char* extension;
  } writers[] = {{"--report", ".html"}, {"--spice", ".cir"}, {"--save", ".sav"}};
  for (const auto& target : targets) {
    for (const auto& writer : writers) {
      const std::string path = work_.File(std::string(target.name) + writer.extension);
      SCOPED_TRACE(path);
      if (!MakeTarget(target.kind, path)) {
        std::cout << "[ SKIPPED  ] cannot make a " << target.name << " here\n";
        continue;
      }
      const mode_t kind = KindOf(path);
      std::vector<std::string> args = DesignArgs(work_.path());
      args.insert(args.end(), {writer.option, path});
      const Finished run = Calc(args);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(target.kind == Target::kProtected ? "защищён от записи"
                             : target.kind == Target::kFolder  ? "это папка"
                                                               : "это не обычный файл"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(run.err.find("(код"), std::string::npos) << run.err;
      EXPECT_EQ(KindOf(path), kind);
      if (target.kind == Target::kProtected) {
        EXPECT_EQ(work_.Read(std::string(target.name) + writer.extension), "old");
      }
    }
  }
  EXPECT_FALSE(HasTemporaryFile(work_.path()));
}

TEST_F(CliProcesses, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const char* name : {"user.html", "user.cir", "user.sav"}) {
    SCOPED_TRACE(name);
    work_.Write(name, "old");
    ASSERT_EQ(::chown(work_.File(name).c_str(), kNobodyUid, kNobodyGid), 0);
    ASSERT_EQ(::chmod(work_.File(name).c_str(), 0640), 0);
    const std::string option = std::string(name).find(".html") != std::string::npos ? "--report"
                               : std::string(name).find(".cir") != std::string::npos ? "--spice"
                                                                                      : "--save";
    std::vector<std::string> args = DesignArgs(work_.path());
    args.insert(args.end(), {option, work_.File(name)});
    const Finished run = Calc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(work_.Read(name), "old");
    struct stat st {};
    ASSERT_EQ(::stat(work_.File(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobodyUid);
    EXPECT_EQ(st.st_gid, kNobodyGid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

TEST_F(CliProcesses, AFileSizeLimitLeavesTheOldFileWhole) {
  // Under `prlimit --fsize`, as on a full disk, the write fails with a message and the old file stays whole.
  const std::string old(5000, 'o');
  for (const auto& [option, name] : {std::pair<const char*, const char*>{"--spice", "old.cir"}, {"--report", "old.html"}}) {
    SCOPED_TRACE(option);
    work_.Write(name, old);
    std::vector<std::string> args = DesignArgs(work_.path());
    args.insert(args.end(), {option, work_.File(name)});
    const Finished run = CalcWithFileSizeLimit(args, 1000);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("файл слишком велик"), std::string::npos) << run.err;
    EXPECT_EQ(work_.Read(name), old);
  }
  EXPECT_FALSE(HasTemporaryFile(work_.path()));
}

TEST_F(CliProcesses, ACoreNameThatWouldBreakTheCatalogueIsRefused) {
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"A\n[EI 12.5 PC40]", "перевод строки"}, {"A\r\n[E 65/32/27 N87]", "перевод строки"},
      {"A]B", "квадратная скобка"},           {"A\tB", "управляющий символ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished add = Calc(AddArgs(work_.path(), c.name));
    EXPECT_EQ(add.status, 1);
    EXPECT_NE(add.err.find(std::string("Сердечник не добавлен: в названии есть ") + c.why), std::string::npos)
        << add.err;
    EXPECT_EQ(Catalogue(), StartCatalogue());
  }
  // A saved design whose core name holds a line break says at once that it cannot be added.
  DesignRecord record;
  record.coreName = "X\r\n[E 65/32/27 N87]";
  DesignTail tail{"N87", record.coreName, "50", "40", "40", "2", "2000"};
  work_.Write("forged.sav", EncodeSavedDesign(record, tail));
  const Finished load = Calc({"--workdir", work_.path(), "--load", work_.File("forged.sav")});
  EXPECT_NE(load.err.find("в базу его добавить нельзя: в названии есть перевод строки"), std::string::npos)
      << load.err;
  EXPECT_EQ(Catalogue(), StartCatalogue());
}

TEST_F(CliProcesses, AnEntryAfterALastLineWithoutItsBreakStartsALine) {
  const std::string unfinished = StartCatalogue() + "[EI 1 N87]\r\nAe = 1\r\nmu = 1501";
  work_.Write("BaseCores.txt", unfinished);
  const Finished add = Calc(AddArgs(work_.path(), "X"));
  EXPECT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(Catalogue(), unfinished + "\r\n" + Entry("X N87", "50", "40", "40", "2", "2000"));
}

TEST_F(CliProcesses, AChangeWithoutItsLockIsRefused) {
  // The lock file cannot be made (its name is a link into a missing folder): no change goes on unlocked.
  ASSERT_EQ(::symlink("none/lock", work_.File("BaseCores.txt.lock").c_str()), 0);
  const Finished add = Calc(AddArgs(work_.path(), "X"));
  EXPECT_EQ(add.status, 1);
  EXPECT_NE(add.err.find("не удалось заблокировать файл"), std::string::npos) << add.err;
  EXPECT_EQ(Catalogue(), StartCatalogue());
}


// Any letter of the Cyrillic block, in UTF-8 (D0 80 .. D3 BF, and D4 for the supplement).
bool HoldsCyrillic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xD0 && lead <= 0xD4) return true;
  }
  return false;
}

Launch WithLang(const std::string& lang) {
  Launch launch;
  launch.lang = lang;
  return launch;
}

// In an English locale the default design's analysis and report are English (the catalogue's core names are
// the user's data and are not asked for here); in a C or Russian locale they are the Russian of always.
TEST_F(CliProcesses, TheLocaleChoosesTheLanguageOfTheAnalysisAndTheReport) {
  const struct {
    const char* lang;
    bool english;
  } kCases[] = {{"en_US.UTF-8", true}, {"de_DE.UTF-8", true}, {"C", false}, {"C.UTF-8", false}, {"ru_RU.UTF-8", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lang);
    const std::string report = scratch_.File(std::string("report-") + c.lang + ".html");
    const Finished run = Calc({"--analysis", "--report", report}, WithLang(c.lang));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string html = scratch_.Read(std::string("report-") + c.lang + ".html");
    EXPECT_EQ(HoldsCyrillic(run.out), !c.english) << run.out;
    EXPECT_EQ(HoldsCyrillic(html), !c.english);
    EXPECT_EQ(run.out.find(c.english ? "Peak flux density, T: " : "Амплитуда индукции, Т: ") != std::string::npos, true);
    EXPECT_NE(html.find(c.english ? "Required air gap, mm" : "Требуемый немагнитный зазор, мм"), std::string::npos);
  }
}

// --language wins over the locale and over the choice kept in the work folder; an unknown one is a usage error
// naming the choices; a kept choice that cannot be used is said on standard error and the locale decides.
TEST_F(CliProcesses, TheLanguageOptionAndTheKeptChoiceOverrideTheLocale) {
  const Finished russian = Calc({"--language", "ru", "--analysis"}, WithLang("en_US.UTF-8"));
  EXPECT_EQ(russian.status, 0);
  EXPECT_NE(russian.out.find("Анализ\n"), std::string::npos);
  const Finished english = Calc({"--language", "en", "--analysis"}, WithLang("C.UTF-8"));
  EXPECT_NE(english.out.find("Analysis\n"), std::string::npos);
  EXPECT_FALSE(HoldsCyrillic(english.out));

  const Finished unknown = Calc({"--language", "de", "--analysis"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("ru"), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("en"), std::string::npos) << unknown.err;
  EXPECT_TRUE(unknown.out.empty());

  work_.Write("QuandelLanguage.ini", "# chosen in the window\r\nlanguage = en\r\n");
  const Finished kept = Calc({"--workdir", work_.path(), "--analysis"}, WithLang("ru_RU.UTF-8"));
  EXPECT_NE(kept.out.find("Analysis\n"), std::string::npos);
  EXPECT_TRUE(kept.err.find("QuandelLanguage.ini") == std::string::npos) << kept.err;
  const Finished overridden = Calc({"--workdir", work_.path(), "--language", "ru", "--analysis"}, WithLang("C"));
  EXPECT_NE(overridden.out.find("Анализ\n"), std::string::npos);

  work_.Write("QuandelLanguage.ini", "language=klingon\n");
  const Finished unreadable = Calc({"--workdir", work_.path(), "--analysis"}, WithLang("C.UTF-8"));
  EXPECT_EQ(unreadable.status, 0) << unreadable.err;
  EXPECT_NE(unreadable.err.find("QuandelLanguage.ini"), std::string::npos) << unreadable.err;
  EXPECT_NE(unreadable.out.find("Анализ\n"), std::string::npos);
  EXPECT_EQ(work_.Read("QuandelLanguage.ini"), "language=klingon\n");
}

}  // namespace
}  // namespace quandel::testing
