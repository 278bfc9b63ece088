// The session driver: picks what a user can do at random from a seeded generator (a table of weighted
// actions), does it through the harness and checks the window after every action. What it types and
// writes is in random_session_inputs.h, what it checks with in random_session_checks.h. Only the Controls interface, the harness's user side
// (Type, Click, Pick), its scripted prompts and file store, the dialog's public members and the files in
// the session's folder are used, so the driver runs on any implementation of the controls.
#include "tests/random_sessions.h"

#include "tests/dialog_behaviour.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "calc/calculation.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "catalogue/catalogue_text.h"
#include "files/archive.h"
#include "files/design_file.h"
#include "files/design_record.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "res/resource_ids.h"
#include "tests/random_session_checks.h"
#include "tests/random_session_inputs.h"

namespace quandel::testing {

// Drives a dialog through long random sessions: a generator seeded per session picks weighted
// actions (typing, clicks, picks, saves, loads, additions and removals of cores, closing and
// reopening, and changes by a second program or to the files) and runs each through the harness.
// Each action is framed by Begin, which records the message count, the write count and the
// catalogue text, and End, which checks rules that hold after any action and compares the
// catalogue file with the expected bytes. Start must open the window before the first action and
// again after every close. The first broken rule ends the seed with a report for replaying it.
// Figures from each seed add up through this operator into the totals the test prints and checks.
SessionFigures& SessionFigures::operator+=(const SessionFigures& o) {
  actions += o.actions;
  seeds += o.seeds;
  starts += o.starts;
  completedCalculations += o.completedCalculations;
  coresAdded += o.coresAdded;
  coresRemoved += o.coresRemoved;
  saves += o.saves;
  loads += o.loads;
  failedWrites += o.failedWrites;
  otherChanges += o.otherChanges;
  refusedChanges += o.refusedChanges;
  alreadyRemoved += o.alreadyRemoved;
  signalEnds += o.signalEnds;
  restoredFromFile += o.restoredFromFile;
  messages += o.messages;
  brokenSeeds += o.brokenSeeds;
  return *this;
}

namespace {

using namespace session;

// ---- the driver --------------------------------------------------------------------------------------

class SessionDriver {
 public:
  // random_ gets the same seed as the report shows, so one seed replays the whole session. Any
  // value of QUANDEL_SESSION_TRACE, even an empty one, turns tracing on.
  SessionDriver(const HarnessFactory& factory, std::uint64_t seed)
      : factory_(factory), seed_(seed), random_(seed), trace_(std::getenv("QUANDEL_SESSION_TRACE") != nullptr) {}

  // The limit is compared with figures_.actions, which every Begin raises: the opening, each
  // restart and each step nested in AddCoreScenario. A run can therefore end a few actions past
  // the limit. It stops early when an action broke a rule.
  SessionFigures Run(long long actions) {
    figures_.seeds = 1;
    PrepareFolder();
    Start();
    while (!broken_ && figures_.actions < actions) Step();
    if (broken_) figures_.brokenSeeds = 1;
    // The harness is released before the figures are returned. The temporary folder and the second
    // program's harness live as long as the driver does.
    harness_.reset();
    return figures_;
  }

 private:
  // These accessors dereference harness_, so they are only valid between the first Start and the
  // reset in Run.
  DialogHarness& h() const { return *harness_; }
  Controls& c() { return harness_->controls(); }
  CQuandelDlg& dlg() { return harness_->dialog(); }

  // Both files sit in the session's temporary folder, the one the harness factory is given as the
  // program's folder.
  std::string CataloguePath() const { return folder_.File(kCatalogueFileName); }
  std::string SettingsPath() const { return folder_.File(kSettingsFileName); }

  // ---- bookkeeping of one action ----

  void Begin(const std::string& description) {
    // Every action begins here. It counts itself, keeps its description for the failure report and
    // records the state that its own checks and End compare against afterwards.
    ++figures_.actions;
    ++actionNumber_;
    recent_.push_back("#" + std::to_string(actionNumber_) + " " + description);
    // Only the last 40 descriptions are kept, which is enough context to read a failure without
    // keeping the whole session.
    if (recent_.size() > 40) recent_.pop_front();
    if (trace_) std::cerr << "[seed " << seed_ << "] #" << actionNumber_ << " " << description << "\n";
    // These snapshots make NewMessages, Wrote and ChangeMustFail refer to this action alone,
    // whatever earlier actions left behind.
    messagesBefore_ = h().prompts.messages.size();
    writesBefore_ = h().files.writes;
    failingBefore_ = h().files.failWrites;
    catalogueTextBefore_ = dlg().m_strBaseCores;
    // The file's protection is sampled before the action runs, so a refusal is judged by the
    // permissions the dialog actually met.
    catalogueProtectedBefore_ = IsWriteProtected(CataloguePath());
    // The action sets these flags to loosen End's checks. Each starts false, so an action that
    // sets nothing is checked most strictly.
    calculationRan_ = false;
    questionAsked_ = false;
    changesCatalogue_ = false;
    writesFiles_ = false;
  }

  // Failures are only collected here. End reports them all at once, so one action can show several
  // broken rules together.
  void Expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
  }

  bool Wrote() const { return h().files.writes > writesBefore_; }
  size_t NewMessages() const { return h().prompts.messages.size() - messagesBefore_; }
  // k counts from the first message of the current action. For example, with 3 messages before the
  // action, NewMessageText(0) is overall message 3.
  std::string NewMessageText(size_t k) const { return h().prompts.messages[messagesBefore_ + k].text; }

  // Window checks come first because they count completed calculations. Message buttons, the
  // catalogue text and file, file writes and the failing-write flag follow. The scripted prompts
  // are cleared last.
  void End() {
    CheckWindow();
    const size_t fresh = NewMessages();
    figures_.messages += static_cast<long long>(fresh);
    for (size_t k = 0; k < fresh; ++k) {
      // Only a removal sets questionAsked_, so only the first message of a removal (its question)
      // must offer OK and Cancel. For example, the later notice that a core was already removed
      // must offer OK alone.
      const MessageButtons expected = (questionAsked_ && k == 0) ? MessageButtons::OkCancel : MessageButtons::Ok;
      Expect(h().prompts.messages[messagesBefore_ + k].buttons == expected,
             "message " + Shown(NewMessageText(k)) + " has the wrong buttons");
    }
    // Actions that can legitimately change the catalogue text set changesCatalogue_. Any other
    // action must leave the text exactly as Begin saw it.
    if (!changesCatalogue_)
      Expect(dlg().m_strBaseCores == catalogueTextBefore_, "the catalogue text changed without an add or a removal");
    // Whoever changed it, the file holds exactly what was last written by hand plus every completed change.
    const DiskFile disk = ReadDisk(CataloguePath());
    // This runs after every action, including those that never touch the catalogue, so a stray
    // write by any of them shows here. Additions and removals by either program update
    // expectedCatalogue_ before End is reached.
    Expect(disk == expectedCatalogue_, "BaseCores.txt (" + std::to_string(disk.bytes.size()) +
                                           " bytes) is not the union of the completed changes (" +
                                           std::to_string(expectedCatalogue_.bytes.size()) + " bytes)");
    // Writing through the link must keep BaseCores.txt a link. A file written in place of the link
    // would fail this check.
    if (catalogueIsLink_) Expect(IsLink(CataloguePath()), "BaseCores.txt is no longer a symbolic link");
    if (!writesFiles_) Expect(!Wrote(), "a file was written by an action that writes none");
    // The flag armed by MakeNextWriteFail stays set through actions that write nothing. The first
    // action that writes counts one failed write and disarms it, since the store fails only that
    // one write.
    if (Wrote() && failingBefore_) {
      ++figures_.failedWrites;
      h().files.failWrites = false;  // only the next write fails
    }
    // Answers and paths left unused must not leak into the next action, where a different prompt
    // could consume them.
    h().prompts.answers.clear();
    h().prompts.savePaths.clear();
    h().prompts.openPaths.clear();
    if (failures_.empty()) return;

    std::ostringstream report;
    report << "seed " << seed_ << ", action #" << actionNumber_ << " broke the window:\n";
    for (const std::string& f : failures_) report << "  - " << f << "\n";
    report << "the last actions (replay with QUANDEL_SESSION_FIRST_SEED=" << seed_
           << " QUANDEL_SESSION_SEEDS=1 QUANDEL_SESSION_TRACE=1):\n";
    for (const std::string& a : recent_) report << "  " << a << "\n";
    // ADD_FAILURE records the report without aborting the test. broken_ then stops Run's loop and
    // the remaining steps of AddCoreScenario.
    ADD_FAILURE() << report.str();
    failures_.clear();
    broken_ = true;
  }

  // ---- what must hold after every action ----

  int CheckedShape() {
    // Returns the index of the first checked shape button among the five, or -1 when none is
    // checked.
    for (int i = 0; i < 5; ++i)
      if (c().IsChecked(kShapeRadios[i])) return i;
    return -1;
  }

  // These rules must hold after any action, whatever it was.
  void CheckWindow() {
    const bool dims = c().IsChecked(IDC_ADD_BY_DIMENSIONS);
    const bool data = c().IsChecked(IDC_ADD_BY_DATA);
    Expect(!(dims && data), "both add check boxes are checked");
    // The switch model enables exactly one of these two edits. Both enabled, or both disabled,
    // breaks the rule.
    Expect(c().IsEnabled(IDC_USAT) != c().IsEnabled(IDC_RDS),
           "not exactly one of the saturation-voltage and channel-resistance edits is enabled");

    for (int id : kCoreEdits) {
      bool expected = false;
      if (data) {
        expected = id == IDC_AE || id == IDC_AN || id == IDC_LE || id == IDC_VE || id == IDC_MU;
      } else if (dims) {
        const bool always = id == IDC_MU || id == IDC_DIM_A || id == IDC_DIM_B || id == IDC_DIM_C;
        const bool byShape = (id == IDC_DIM_D || id == IDC_DIM_H || id == IDC_DIM_LOW_H) && entryShape_ >= 0 &&
                             entryShape_ <= 3;
        expected = always || byShape || (id == IDC_DIM_I && entryShape_ == 1);
      }
      Expect(c().IsEnabled(id) == expected,
             "edit " + std::to_string(id) + (expected ? " is disabled" : " is enabled") + " in the " +
                 (data ? "data" : dims ? "dimension" : "normal") + " mode (shape at entry " +
                 std::to_string(entryShape_) + ")");
    }

    // calculationRan_ marks actions after which the dialog may have calculated. The strict checks
    // apply only when the dialog itself reports that a calculation completed.
    const bool strict = calculationRan_ && dlg().lastCalculationEnd() == CalculationEnd::kCompleted;
    // This is counted once per action, so the figure is the number of actions that ended with a
    // completed calculation.
    if (strict) ++figures_.completedCalculations;
    // A completed calculation writes every result; the core loss only for a known material.
    for (const ResultFormat& f : ResultFormats()) {
      const std::string text = c().GetText(f.id);
      // Every result must be empty or a number with the decimals its format gives, even after a
      // calculation that stopped.
      Expect(IsResultNumber(text, f.decimals), "result " + std::to_string(f.id) + " shows " + Shown(text));
      if (strict && f.id != IDC_CORE_LOSS)
        Expect(!text.empty(), "result " + std::to_string(f.id) + " is empty after a completed calculation");
    }
    // Each inductance unit box may show nothing or one of the two unit texts, and nothing else.
    for (int id : {IDC_LMIN_UNIT, IDC_L_UNIT}) {
      const std::string unit = c().GetText(id);
      Expect(unit.empty() || unit == Cp1251("мкГн") || unit == Cp1251("мГн"),
             "unit " + std::to_string(id) + " shows " + Shown(unit));
      if (strict) Expect(!unit.empty(), "unit " + std::to_string(id) + " is empty after a completed calculation");
    }
    // The fill and the flux limit also travel in the design record, so a loaded text stays until the
    // next completed calculation rewrites it.
    const std::string fill = c().GetText(IDC_FILL), limit = c().GetText(IDC_BLIMIT);
    // foreignFill_ holds the fill texts from the settings and from any decoded loaded file. Such a
    // text is accepted only until a strict check, which requires the dialog's own format.
    Expect(IsFillText(fill) || (!strict && foreignFill_.count(fill) != 0), "the fill shows " + Shown(fill));
    Expect(IsFluxLimitText(limit) || (!strict && foreignLimit_.count(limit) != 0),
           "the flux limit shows " + Shown(limit));
    if (strict) Expect(!fill.empty() && !limit.empty(), "the fill or the flux limit is empty after a completed calculation");

    // In the normal mode the list's edit field shows the selected item, and nothing when none is selected.
    if (!dims && !data) {
      const std::string shown = c().GetText(IDC_CORE_LIST);
      const std::string item = c().GetItemText(IDC_CORE_LIST, c().GetCurSel(IDC_CORE_LIST));
      Expect(shown == item, "the core list shows " + Shown(shown) + " but its selected item is " + Shown(item));
    }
  }

  std::vector<std::string> ListItems() {
    std::vector<std::string> items;
    for (int i = 0; i < c().GetCount(IDC_CORE_LIST); ++i) items.push_back(c().GetItemText(IDC_CORE_LIST, i));
    return items;
  }

  // The list's prefix search, letter case ignored: from the item after `startAfter` to the end, then from
  // the top. -1 when no item begins with `prefix`.
  static int FindPrefix(const std::vector<std::string>& items, int startAfter, const std::string& prefix) {
    const int count = static_cast<int>(items.size());
    for (int k = 1; k <= count; ++k) {
      // The search starts after startAfter and wraps around. Worked example with 5 items:
      // startAfter -1 tries 0,1,2,3,4; startAfter 0 tries 1,2,3,4,0. An empty list runs no loop
      // and returns -1, so the modulo never divides by zero.
      const int i = ((startAfter < 0 ? -1 : startAfter) + k) % count;
      if (StartsWithNoCaseCp1251(items[static_cast<size_t>(i)], prefix)) return i;
    }
    return -1;
  }

  // The selection after the remembered core was looked up: the item found, else the old position if the
  // list has it, else none.
  int ExpectedSelection(int found, int position) {
    // Worked example: found 2 in a 4-item list gives 2. Found -1 with position 3 gives 3, but with
    // position 5 it gives -1, because the list is too short.
    const int index = found >= 0 ? found : position;
    return index >= 0 && index < c().GetCount(IDC_CORE_LIST) ? index : -1;
  }

  // The core data boxes show the selected core's values as the catalogue gives them (a calculation may
  // have turned their commas into points).
  void CheckCoreDataShown(const std::string& name, const char* when) {
    // Each value comes from the catalogue text held in memory, looked up by the core's name and
    // key. A box may show it as written or with its commas turned into points.
    const struct {
      int id;
      const char* key;
    } data[] = {{IDC_AE, "Ae"}, {IDC_AN, "An"}, {IDC_LE, "le"}, {IDC_VE, "Ve"}, {IDC_MU, "mu"}};
    for (const auto& d : data) {
      const std::string value = GetListedCoreValue(dlg().m_strBaseCores, name, d.key);
      const std::string shown = c().GetText(d.id);
      Expect(shown == value || shown == CommasToPoints(value),
             std::string("edit ") + std::to_string(d.id) + " shows " + Shown(shown) + " " + when + ", the catalogue gives " +
                 Shown(value));
    }
  }

  // Neighbouring items must not be in descending order, letter case ignored. The list's contents
  // must equal the catalogue's cores for the checked shape, with both sides passed through
  // Canonical before they are compared.
  void CheckListMatchesCatalogue(const char* when) {
    std::vector<std::string> shown;
    for (int i = 0; i < c().GetCount(IDC_CORE_LIST); ++i) shown.push_back(c().GetItemText(IDC_CORE_LIST, i));
    for (size_t i = 1; i < shown.size(); ++i)
      Expect(CompareNoCaseCp1251(shown[i - 1], shown[i]) <= 0,
             std::string("the core list is out of order ") + when + ": " + Shown(shown[i - 1]) + " before " +
                 Shown(shown[i]));
    const std::vector<std::string> expected = Canonical(ScanCoreList(dlg().m_strBaseCores, CheckedShape()));
    Expect(Canonical(shown) == expected, std::string("the core list does not hold the catalogue's cores ") + when +
                                             " (" + std::to_string(shown.size()) + " items, " +
                                             std::to_string(expected.size()) + " expected)");
  }

  // The order is fixed, input edits first and then core edits, so two snapshots compare element by
  // element.
  std::vector<std::string> InputTexts() {
    std::vector<std::string> texts;
    for (int id : kInputEdits) texts.push_back(c().GetText(id));
    for (int id : kCoreEdits) texts.push_back(c().GetText(id));
    return texts;
  }

  // The shape, topology and switch-model button states, in that order, taken before and after a
  // load that must take nothing.
  std::vector<bool> RadioStates() {
    std::vector<bool> states;
    for (int id : kShapeRadios) states.push_back(c().IsChecked(id));
    for (int id : kTopologyRadios) states.push_back(c().IsChecked(id));
    for (int id : kSwitchModelRadios) states.push_back(c().IsChecked(id));
    return states;
  }

  // The window shows a record just taken over (at start-up or by a load).
  void CheckRecordShown(const DesignRecord& d, const char* when) {
    // A record shape outside 0 to 4 expects all five shape buttons unchecked.
    for (int i = 0; i < 5; ++i)
      Expect(c().IsChecked(kShapeRadios[i]) == (d.shape == i),
             std::string("shape button ") + std::to_string(i) + " is wrong " + when + " of shape " +
                 std::to_string(d.shape));
    for (int i = 0; i < 2; ++i) {
      Expect(c().IsChecked(kTopologyRadios[i]) == (d.topology == i),
             std::string("topology button ") + std::to_string(i) + " is wrong " + when);
      Expect(c().IsChecked(kSwitchModelRadios[i]) == (d.switchModel == i),
             std::string("switch-model button ") + std::to_string(i) + " is wrong " + when);
    }
    // Only the channel-resistance switch model enables the RDS edit, which keeps the one-of-two
    // rule in CheckWindow consistent with the record.
    Expect(c().IsEnabled(IDC_RDS) == (d.switchModel == kByChannelResistance),
           std::string("the channel-resistance edit has the wrong state ") + when);
    // The first calculation reads every input, turning its commas into points; nothing else changes these.
    const struct {
      int id;
      const std::string& text;
    } inputs[] = {{IDC_VIN_MIN, d.vinMin}, {IDC_VIN_MAX, d.vinMax}, {IDC_VOUT, d.vout},   {IDC_IOUT, d.iout},
                  {IDC_VDIODE, d.vdiode},  {IDC_J, d.j},           {IDC_WIRE_D, d.wireD}, {IDC_GAP, d.gap},
                  {IDC_RDS, d.rds}};
    // Worked example: a record holding "1,5" may be shown as "1,5", or as "1.5" after a
    // calculation read it.
    for (const auto& input : inputs) {
      const std::string shown = c().GetText(input.id);
      Expect(shown == input.text || shown == CommasToPoints(input.text),
             "edit " + std::to_string(input.id) + " shows " + Shown(shown) + " " + when + ", the record holds " +
                 Shown(input.text));
    }
  }

  // ---- the session's folder and window ----

  void PrepareFolder() {
    // A directory under a file's name, so that saving to it or loading from it fails.
    mkdir(folder_.File("dir.sav").c_str(), 0755);  // a folder where a file is expected
    mkdir(folder_.File("shared").c_str(), 0755);   // where a linked catalogue lives
    // The draw from 0 to 99 picks the band in WriteCatalogueVariant.
    WriteCatalogueVariant(random_.Below(100));
    // 0 writes damaged bytes, 1 a random record, 2 a record with a wide core name. Values 3 to 9
    // leave no settings file, so Start expects the default record.
    const int settings = random_.Below(10);
    if (settings == 0) WriteDisk(SettingsPath(), DamagedRecordBytes(random_));
    if (settings == 1) WriteDisk(SettingsPath(), EncodeDesignRecord(RandomRecord(random_)));
    if (settings == 2) WriteDisk(SettingsPath(), EncodeWithWideCoreName(random_));
    // Load picks among these eight files: four damaged ones, and four that hold a record, the last
    // with a wide core name. Saves add their targets to the same list.
    for (int k = 0; k < 4; ++k) {
      const std::string name = "damaged" + std::to_string(k) + ".sav";
      WriteDisk(folder_.File(name), DamagedRecordBytes(random_));
      loadable_.push_back(name);
    }
    for (int k = 0; k < 4; ++k) {
      const std::string name = "valid" + std::to_string(k) + ".sav";
      WriteDisk(folder_.File(name), k == 3 ? EncodeWithWideCoreName(random_) : EncodeDesignRecord(RandomRecord(random_)));
      loadable_.push_back(name);
    }
  }

  // The catalogue as a person leaves it while no program runs: one of the texts, none at all, or a link
  // to a file elsewhere (which may not exist yet). A protected file stays protected when rewritten.
  void WriteCatalogueVariant(int pick) {
    // A link left from an earlier variant is removed first, so that the writes below go to a plain
    // file in the folder and not into shared.
    if (catalogueIsLink_) {
      std::remove(CataloguePath().c_str());
      catalogueIsLink_ = false;
    }
    // Bands of pick: 0–54 the session text, 55–67 the shipped text, 68–77 the odd text, 78–84 an
    // empty file, 85–90 no file, 91–99 a link.
    if (pick < 55) {
      WriteDisk(CataloguePath(), SessionCatalogue());
    } else if (pick < 68) {
      WriteDisk(CataloguePath(), ShippedCatalogue());
    } else if (pick < 78) {
      WriteDisk(CataloguePath(), OddCatalogue());
    } else if (pick < 85) {
      WriteDisk(CataloguePath(), "");
    } else if (pick < 91) {
      std::remove(CataloguePath().c_str());
    } else {
      std::remove(CataloguePath().c_str());
      const std::string target = folder_.File("shared/cores.txt");
      std::remove(target.c_str());
      // In the link band only the even picks 92, 94, 96 and 98 create the target. The other five
      // leave a dangling link.
      if (pick % 2 == 0) WriteDisk(target, SessionCatalogue());  // otherwise the link points to nothing
      // catalogueIsLink_ records whether the link was actually made, so that End checks the link
      // only when it exists.
      catalogueIsLink_ = symlink("shared/cores.txt", CataloguePath().c_str()) == 0;
    }
    // Whatever is now on disk, absent included, becomes the reference that End compares the file
    // with after every action.
    expectedCatalogue_ = ReadDisk(CataloguePath());
  }

  void Start() {
    harness_.reset();
    ++figures_.starts;
    // The expected record is the default, unless the settings file exists and decodes. A file that
    // fails to decode falls back to the default and must be reported.
    const DiskFile settings = ReadDisk(SettingsPath());
    DesignRecord expected = DefaultRecord();
    bool damaged = false;
    if (settings.exists) damaged = !DecodeDesignRecord(settings.bytes, expected, nullptr);
    if (damaged) expected = DefaultRecord();

    {
      // Reading the settings alone must give back exactly what closing wrote.
      std::unique_ptr<DialogHarness> probe = factory_(folder_.path());
      // A separate harness on the same folder reads only the settings. Its record, including the
      // remembered core name, must equal what the file held.
      probe->dialog().ReadSettings();
      DesignRecord restored = probe->dialog().MakeRecord();
      restored.coreName = probe->dialog().m_strLastCore;
      if (restored != expected) {
        failures_.push_back("the settings read back as " + ShownRecord(restored) + ", written was " +
                            ShownRecord(expected));
      }
    }

    harness_ = factory_(folder_.path());
    other_.reset();  // the second program starts afresh too
    // The unreadable state belongs to the driver, so each new harness's file store is told again
    // which file it cannot read.
    if (catalogueUnreadable_) h().files.unreadable = CataloguePath();
    Begin("open the window");
    // Opening loads the catalogue text from nothing, so comparing it with the text before this
    // action means nothing here.
    changesCatalogue_ = true;
    // Only the values taken from the settings are accepted as foreign texts. Texts accepted in the
    // closed window's session are dropped.
    foreignFill_ = {expected.fill};
    foreignLimit_ = {expected.bLimit};
    // No dimension mode has been entered in the new window yet.
    entryShape_ = -1;
    dlg().OnInitDialog();

    if (damaged) {
      bool reported = false;
      for (size_t k = 0; k < NewMessages(); ++k)
        reported = reported || NewMessageText(k).find(kSettingsFileName) != std::string::npos;
      Expect(reported, "a damaged settings file was not reported");
    }
    CheckRecordShown(expected, "after opening");
    {
      // The remembered core is searched from the top. When no item begins with its name nothing is
      // selected, since there is no earlier position to fall back on.
      const int selected = ExpectedSelection(FindPrefix(ListItems(), -1, expected.coreName), -1);
      Expect(c().GetCurSel(IDC_CORE_LIST) == selected,
             "item " + std::to_string(c().GetCurSel(IDC_CORE_LIST)) + " is selected after opening, not item " +
                 std::to_string(selected));
      if (selected >= 0) CheckCoreDataShown(c().GetItemText(IDC_CORE_LIST, selected), "after opening");
    }
    const DiskFile catalogue = ReadDisk(CataloguePath());
    // Unreadability matters only for a file that exists. A missing file gives an empty catalogue
    // text and only the missing-file message.
    const bool unreadable = catalogueUnreadable_ && catalogue.exists;
    Expect(dlg().m_strBaseCores == (catalogue.exists && !unreadable ? catalogue.bytes : std::string()),
           "the catalogue text is not the file's content after opening");
    {
      // A missing file and one that cannot be read each have their own message.
      const std::string missing = Cp1251("В папке с программой отсутствует файл базы данных сердечников!");
      const std::string cannot = Cp1251("Не удаётся прочитать файл базы данных сердечников");
      bool saidMissing = false, saidCannot = false;
      for (size_t k = 0; k < NewMessages(); ++k) {
        saidMissing = saidMissing || NewMessageText(k) == missing;
        saidCannot = saidCannot || NewMessageText(k).compare(0, cannot.size(), cannot) == 0;
      }
      // Exactly one of the two messages, or neither, may appear, matching what is on disk. A
      // message beginning with the unreadable text counts even when more words follow.
      Expect(saidMissing == !catalogue.exists, "the missing catalogue was reported wrongly");
      Expect(saidCannot == unreadable, "the unreadable catalogue was reported wrongly");
    }
    Expect(!c().IsChecked(IDC_ADD_BY_DIMENSIONS) && !c().IsChecked(IDC_ADD_BY_DATA),
           "an add mode is on after opening");
    // The material list must hold every material no matter which catalogue variant is on disk.
    Expect(c().GetCount(IDC_MATERIAL) == MaterialCount(), "the material list does not hold every material");
    CheckListMatchesCatalogue("after opening");
    End();
  }

  // ---- actions ----

  // What a user does, and what happens around the window, each with its weight among all actions.
  struct Action {
    // weight is the action's share of Step's draw. run calls a driver method on the driver it is
    // given.
    int weight;
    void (*run)(SessionDriver&);
  };
  // The weights add up to 100, so each weight is the action's chance in percent.
  static const std::vector<Action>& Actions() {
    static const std::vector<Action> kActions = {
        {28, [](SessionDriver& d) { d.TypeIntoEdit(); }},
        {5, [](SessionDriver& d) { d.TypeIntoCoreList(d.random_.Percent(50) ? RandomCoreName(d.random_)
                                                                              : RandomText(d.random_, 0)); }},
        {8, [](SessionDriver& d) { d.Calculate(); }},
        {6, [](SessionDriver& d) { d.ClickShape(d.random_.Below(static_cast<int>(std::size(kShapeRadios)))); }},
        {3, [](SessionDriver& d) { d.ClickRadio(d.random_.Of(kTopologyRadios)); }},
        {3, [](SessionDriver& d) { d.ClickSwitchModel(d.random_.Of(kSwitchModelRadios)); }},
        {5, [](SessionDriver& d) { d.ClickModeBox(IDC_ADD_BY_DIMENSIONS); }},
        {4, [](SessionDriver& d) { d.ClickModeBox(IDC_ADD_BY_DATA); }},
        {6, [](SessionDriver& d) { d.PickCore(); }},
        {4, [](SessionDriver& d) { d.PickMaterial(d.random_.Below(MaterialCount())); }},
        {4, [](SessionDriver& d) { d.Save(); }},
        {5, [](SessionDriver& d) { d.Load(); }},
        {3, [](SessionDriver& d) { d.AddCore(); }},
        {5, [](SessionDriver& d) { d.AddCoreScenario(); }},
        {5, [](SessionDriver& d) { d.RemoveCore(); }},
        {2, [](SessionDriver& d) { d.MakeNextWriteFail(); }},
        {2, [](SessionDriver& d) { d.CloseAndStartAgain(/*bySignal=*/d.random_.Percent(30)); }},
        {2, [](SessionDriver& d) { d.SomethingOutside(); }},
    };
    return kActions;
  }

  void Step() {
    // The total is computed once and shared by every driver, since the table is static.
    static const int kTotalWeight = [] {
      int total = 0;
      for (const Action& action : Actions()) total += action.weight;
      return total;
    }();
    // Worked example: pick 30 passes the typing action (weight 28), leaving 2, which is below 5,
    // so the core-list typing runs.
    int pick = random_.Below(kTotalWeight);
    for (const Action& action : Actions()) {
      if (pick < action.weight) return action.run(*this);
      pick -= action.weight;
    }
  }

  // Things outside the window: another program on the same folder, a file protected or unreadable.
  void SomethingOutside() {
    // In tenths: 3 additions and 2 removals by the second program, 2 protection changes, 3
    // readability changes.
    switch (random_.Below(10)) {
      case 0: case 1: case 2: return OtherProgramAdds();
      case 3: case 4: return OtherProgramRemoves();
      case 5: case 6: return ProtectFile(random_.Percent(70) ? CataloguePath() : SettingsPath(), random_.Percent(35));
      // An unreadable catalogue always becomes readable again here. A readable one becomes
      // unreadable 40% of the time.
      default: return SetCatalogueUnreadable(!catalogueUnreadable_ && random_.Percent(40));
    }
  }


  void TypeIntoEdit() {
    std::vector<int> enabled;
    for (int id : kInputEdits)
      if (c().IsEnabled(id)) enabled.push_back(id);
    for (int id : kCoreEdits)
      if (c().IsEnabled(id)) enabled.push_back(id);
    const int id = random_.Of(enabled);
    // RandomText receives the edit's id, so the text it returns can depend on the edit being typed
    // into.
    TypeInto(id, RandomText(random_, id));
  }

  void TypeInto(int id, const std::string& text) {
    Begin("type " + Shown(text) + " into " + std::to_string(id));
    h().Type(id, text);
    // Typing into an enabled edit must show exactly the text, unchanged, and raise no message.
    Expect(c().GetText(id) == text, "edit " + std::to_string(id) + " does not show what was typed");
    Expect(NewMessages() == 0, "typing into an edit showed a message");
    End();
  }

  void TypeIntoCoreList(const std::string& text) {
    Begin("type " + Shown(text) + " into the core list");
    const bool addMode = c().IsChecked(IDC_ADD_BY_DIMENSIONS) || c().IsChecked(IDC_ADD_BY_DATA);
    // Typing nothing into an empty field changes nothing, so the list is not notified at all.
    const bool noChange = text.empty() && c().GetText(IDC_CORE_LIST).empty();
    h().Type(IDC_CORE_LIST, text);
    if (noChange) {
      Expect(c().GetText(IDC_CORE_LIST).empty(), "typing nothing into the empty core list changed it");
    } else if (addMode) {
      Expect(c().GetText(IDC_CORE_LIST) == text, "the new core's name was not kept as typed");
    } else {
      // In the normal mode the list's edit field reverts to the item at the dialog's current core
      // index, whatever was typed.
      Expect(c().GetText(IDC_CORE_LIST) == c().GetItemText(IDC_CORE_LIST, dlg().m_nCoreIndex),
             "typing into the core list was not undone in the normal mode");
    }
    Expect(NewMessages() == 0, "typing into the core list showed a message");
    End();
  }

  void Calculate() {
    Begin("click Calculate");
    h().Click(IDOK);
    // Whether the calculation completed is left to End, which asks the dialog.
    calculationRan_ = true;
    End();
  }

  void UpdateEntryShape() {
    // entryShape_ changes only while the dimension mode is on. Outside it, the shape from the last
    // entry is kept.
    if (c().IsChecked(IDC_ADD_BY_DIMENSIONS)) entryShape_ = CheckedShape();
  }

  void ClickShape(int shape) {
    Begin("click shape " + std::to_string(shape));
    const bool dimsBefore = c().IsChecked(IDC_ADD_BY_DIMENSIONS);
    // The dialog's core index before the click is the position the new list should keep.
    const int indexBefore = dlg().m_nCoreIndex;
    h().Click(kShapeRadios[shape]);
    UpdateEntryShape();
    Expect(CheckedShape() == shape, "the clicked shape is not the checked one");
    if (dimsBefore) {
      // The mode starts afresh (or ends, for another shape) and clears the selection either way.
      Expect(c().IsChecked(IDC_ADD_BY_DIMENSIONS) == (shape != kShapeOther),
             "the dimension mode did not follow the new shape");
      Expect(c().GetCurSel(IDC_CORE_LIST) == -1, "a shape change in the dimension mode left a selection");
    } else {
      // The same position in the new list, the first item when the list is shorter, nothing when it is empty.
      const int count = c().GetCount(IDC_CORE_LIST);
      const int index = indexBefore > count - 1 ? 0 : indexBefore;
      const int expected = index >= 0 && index < count ? index : -1;
      Expect(c().GetCurSel(IDC_CORE_LIST) == expected,
             "a shape change selected item " + std::to_string(c().GetCurSel(IDC_CORE_LIST)) + ", not item " +
                 std::to_string(expected) + " (" + std::to_string(count) + " items, position " +
                 std::to_string(indexBefore) + ")");
      // A shape change that selects a core may calculate, so End checks strictly if the dialog
      // reports a completed calculation.
      if (expected >= 0) calculationRan_ = true;
    }
    CheckListMatchesCatalogue("after a shape change");
    End();
  }

  void ClickRadio(int id) {
    Begin("click radio " + std::to_string(id));
    h().Click(id);
    Expect(c().IsChecked(id), "the clicked radio button is not checked");
    End();
  }

  void ClickSwitchModel(int id) {
    Begin("click switch model " + std::to_string(id));
    h().Click(id);
    Expect(c().IsChecked(id), "the clicked radio button is not checked");
    // The saturation-voltage edit is enabled exactly when its model button was clicked.
    Expect(c().IsEnabled(IDC_USAT) == (id == IDC_MODEL_USAT), "the switch-model edits did not follow the button");
    End();
  }

  void ClickModeBox(int id) {
    Begin(std::string("click ") + (id == IDC_ADD_BY_DIMENSIONS ? "add by dimensions" : "add by data"));
    const bool wasChecked = c().IsChecked(id);
    const int shape = CheckedShape();
    h().Click(id);
    UpdateEntryShape();
    // Worked example: clicking the dimension box while the other shape is checked does not enter
    // the mode. The data box always enters unless it was already checked. Clicking a checked box
    // leaves its mode.
    const bool entered = !wasChecked && (id == IDC_ADD_BY_DATA || shape != kShapeOther);
    Expect(c().IsChecked(id) == entered, "the check box is in the wrong state");
    // Every click on a box that was unchecked clears the selection, even when no mode is entered.
    if (!wasChecked) {
      Expect(c().GetCurSel(IDC_CORE_LIST) == -1 && c().GetText(IDC_CORE_LIST).empty(),
             "the core list keeps a selection on entering an add mode");
    }
    if (entered) {
      // Entering a mode clears every core edit so that the new core is filled in from nothing.
      for (int edit : kCoreEdits)
        Expect(c().GetText(edit).empty(), "edit " + std::to_string(edit) + " was not emptied for the new core");
    }
    End();
  }

  void PickCore() {
    const int count = c().GetCount(IDC_CORE_LIST);
    // An empty list has nothing to pick, so the action becomes typing nothing into the core list.
    if (count == 0) return TypeIntoCoreList(std::string());
    const int index = random_.Below(count);
    const std::string item = c().GetItemText(IDC_CORE_LIST, index);
    Begin("pick core " + std::to_string(index) + " " + Shown(item));
    const bool dims = c().IsChecked(IDC_ADD_BY_DIMENSIONS);
    h().Pick(IDC_CORE_LIST, index);
    UpdateEntryShape();
    // In the dimension mode a pick selects nothing, and only entryShape_ may change.
    if (dims) {
      Expect(c().GetCurSel(IDC_CORE_LIST) == -1, "a pick in the dimension mode left a selection");
    } else {
      calculationRan_ = true;
      Expect(c().GetCurSel(IDC_CORE_LIST) == index && c().GetText(IDC_CORE_LIST) == item,
             "the picked core is not the selected one");
      Expect(dlg().m_nCoreIndex == index && dlg().m_strCoreName == item, "the picked core was not taken over");
      // The material comes from the core's name: the first one of the list the name holds, N87 when it holds
      // none. The measured ferrites after the list's first four count only as the name's last word.
      std::string material = "N87";
      // Worked example: a material among the list's first four matches anywhere in the item. A
      // later material m matches only "… m" or m on its own, never "m-x".
      for (int i = 0; i < c().GetCount(IDC_MATERIAL); ++i) {
        const std::string m = c().GetItemText(IDC_MATERIAL, i);
        const bool lastWord = item == m || (item.size() > m.size() && item.compare(item.size() - m.size(), m.size(), m) == 0 &&
                                            item[item.size() - m.size() - 1] == ' ');
        if (i < 4 ? item.find(m) != std::string::npos : lastWord) {
          material = m;
          break;
        }
      }
      CheckCoreDataShown(item, "after a pick");
      // Both the dialog's field and the material list's selection must hold the material derived
      // above.
      Expect(dlg().m_strMaterial == material &&
                 c().GetItemText(IDC_MATERIAL, c().GetCurSel(IDC_MATERIAL)) == material,
             "the material of " + Shown(item) + " is " + Shown(dlg().m_strMaterial));
    }
    End();
  }

  void PickMaterial(int index) {
    Begin("pick material " + std::to_string(index));
    h().Pick(IDC_MATERIAL, index);
    Expect(dlg().m_strMaterial == c().GetItemText(IDC_MATERIAL, index), "the picked material was not taken over");
    Expect(NewMessages() == 0, "picking a material showed a message");
    End();
  }

  std::string RandomSavePath() {
    switch (random_.Below(9)) {
      // Cases 0 to 8: an empty name, the directory, a path in a missing folder, a Cyrillic name,
      // an upper-case name, and in four of the nine cases a lower-case name with or without the
      // extension.
      case 0: return std::string();  // the dialog hands back an empty name
      case 1: return folder_.File("dir.sav");
      case 2: return folder_.File("no-such-folder/x.sav");
      case 3: return folder_.File(Cp1251("расчёт ") + std::to_string(random_.Below(3)));
      case 4: return folder_.File("DESIGN" + std::to_string(random_.Below(3)) + ".SAV");
      default: return folder_.File("design" + std::to_string(random_.Below(4)) + (random_.Percent(50) ? ".sav" : ""));
    }
  }

  void Save() {
    // One save in ten is cancelled and scripts no path, so the dialog gets an empty name back.
    const bool cancel = random_.Percent(10);
    const std::string path = cancel ? std::string() : RandomSavePath();
    Begin(cancel ? std::string("save, cancelled") : "save as " + Shown(path));
    writesFiles_ = true;
    if (!cancel) h().prompts.savePaths.push_back(path);
    // A name lacking ".sav" in any letter case gets it added. For example, "design2" is saved as
    // "design2.sav", while "DESIGN1.SAV" is kept.
    const std::string target = path.empty() || EndsWithSavIgnoringCase(path) ? path : path + ".sav";
    const DiskFile before = ReadDisk(target);
    // Every save, cancelled or not, must show the save dialog exactly once.
    const size_t requests = h().prompts.saveRequests.size();
    h().Click(IDC_SAVE);
    calculationRan_ = true;
    Expect(h().prompts.saveRequests.size() == requests + 1, "the save dialog was not shown");
    // The proposed name must fit in 253 bytes and contain no slash, backslash or control
    // character.
    if (h().prompts.saveRequests.size() > requests) {
      const std::string& name = h().prompts.saveRequests.back().initialName;
      bool plain = name.size() <= 253;
      for (char ch : name) plain = plain && ch != '/' && ch != '\\' && static_cast<unsigned char>(ch) >= 0x20;
      Expect(plain, "the proposed file name " + Shown(name) + " is not a plain name");
    }
    if (path.empty()) {
      Expect(!Wrote(), "a cancelled save wrote a file");
    } else {
      const bool cannot = path == folder_.File("dir.sav") || path.find("no-such-folder") != std::string::npos;
      const DiskFile after = ReadDisk(target);
      // A save to the directory or the missing folder, or one that meets an armed failing write,
      // must leave the target as it was and report at least one message.
      if (cannot || failingBefore_) {
        Expect(after == before, "a failed save changed " + Shown(target));
        Expect(NewMessages() >= 1, "a failed save was not reported");
      } else {
        SavedDesign saved;
        // A save that succeeds must decode to the window's record and carry the material, Ae and
        // mu held in the dialog.
        Expect(after.exists && DecodeSavedDesign(after.bytes, saved, nullptr) && saved.record == RecordOfSheet(dlg()),
               "the saved file " + Shown(target) + " does not hold the window's record");
        Expect(saved.tail.has_value() && saved.tail->material == dlg().m_strMaterial &&
                   saved.tail->ae == dlg().m_strAe && saved.tail->mu == dlg().m_strMu,
               "the saved file does not carry the design's material and core data");
        ++figures_.saves;
        // The saved file's name relative to the folder joins the loadable names once, so later
        // loads can pick it.
        const std::string name = target.substr(folder_.path().size() + 1);
        if (std::find(loadable_.begin(), loadable_.end(), name) == loadable_.end()) loadable_.push_back(name);
      }
    }
    End();
  }

  void Load() {
    std::string name;
    // Of eight cases: a missing file, the directory, the settings file, the catalogue, and in four
    // cases one of the loadable names.
    switch (random_.Below(8)) {
      case 0: name = "missing.sav"; break;
      case 1: name = "dir.sav"; break;
      case 2: name = kSettingsFileName; break;
      case 3: name = kCatalogueFileName; break;
      default: name = random_.Of(loadable_); break;
    }
    const bool cancel = random_.Percent(8);
    // One load in about seven that are not cancelled replaces the choice with a file written just
    // now: 2 in 6 a plain record, 1 a wide core name, 1 a record with its tail, 2 damaged bytes.
    if (!cancel && random_.Percent(15)) {
      // A file written just now by someone else.
      name = "fresh.sav";
      const int kind = random_.Below(6);
      WriteDisk(folder_.File(name), kind < 2   ? EncodeDesignRecord(RandomRecord(random_))
                                    : kind < 3 ? EncodeWithWideCoreName(random_)
                                    : kind < 4 ? EncodeWithTail(random_)
                                               : DamagedRecordBytes(random_));
    }
    Begin(cancel ? std::string("load, cancelled") : "load " + name);
    DiskFile file = ReadDisk(folder_.File(name));
    // The store refuses to open the catalogue while it is unreadable, so the expectation treats
    // the file as absent.
    if (catalogueUnreadable_ && name == kCatalogueFileName) file = DiskFile();  // passed over as unopenable
    SavedDesign design;
    // Only a load that is not cancelled and decodes may change the window. Every other load is
    // checked against the snapshots below.
    const bool decodes = !cancel && file.exists && DecodeSavedDesign(file.bytes, design, nullptr);
    const DesignRecord& record = design.record;
    const std::vector<std::string> inputsBefore = InputTexts();
    const std::vector<bool> radiosBefore = RadioStates();
    if (!cancel) h().prompts.openPaths.push_back(folder_.File(name));
    if (decodes) {
      // The loaded fill and flux-limit texts are accepted as foreign from now on, until a strict
      // check.
      foreignFill_.insert(record.fill);
      foreignLimit_.insert(record.bLimit);
    }
    const bool dimsBefore = c().IsChecked(IDC_ADD_BY_DIMENSIONS);
    // The core position before the load is the fallback selection for a record without a tail.
    const int positionBefore = dlg().m_nCoreIndex;
    h().Click(IDC_LOAD);
    UpdateEntryShape();
    if (decodes) {
      ++figures_.loads;
      Expect(dlg().m_strLastCore == record.coreName, "the loaded core name was not taken over");
      CheckRecordShown(record, "after loading");
      CheckListMatchesCatalogue("after loading");
      const std::vector<std::string> items = ListItems();
      // A design with a tail is matched only by exact item text, not by prefix.
      const auto exact = design.tail ? std::find(items.begin(), items.end(), design.tail->coreName) : items.end();
      if (!design.tail) {
        // An 18-value file: the first item beginning with the name, else the list position.
        const int selected = dimsBefore ? -1 : ExpectedSelection(FindPrefix(items, -1, record.coreName), positionBefore);
        Expect(c().GetCurSel(IDC_CORE_LIST) == selected,
               "item " + std::to_string(c().GetCurSel(IDC_CORE_LIST)) + " is selected after loading, not item " +
                   std::to_string(selected));
      } else if (exact != items.end()) {
        // The design's core is listed: exactly that item, with the material the design was saved with.
        const int selected = dimsBefore ? -1 : static_cast<int>(exact - items.begin());
        Expect(c().GetCurSel(IDC_CORE_LIST) == selected,
               "item " + std::to_string(c().GetCurSel(IDC_CORE_LIST)) + " is selected after loading a design with its "
               "core, not item " + std::to_string(selected));
        if (!dimsBefore)
          Expect(dlg().m_strMaterial == design.tail->material,
                 "the material " + Shown(design.tail->material) + " of the design did not come back");
      } else {
        // The catalogue lacks the core: said so, and the design's own data wait in the add-by-data mode.
        const DesignTail& tail = *design.tail;
        // The restored core data may be calculated with, so End judges the calculation strictly
        // when the dialog reports one completed.
        ++figures_.restoredFromFile;
        calculationRan_ = true;
        Expect(NewMessages() >= 1 && NewMessageText(0) == MissingCoreMessage(tail.coreName),
               "the missing core of a loaded design was not reported");
        Expect(c().IsChecked(IDC_ADD_BY_DATA) && !c().IsChecked(IDC_ADD_BY_DIMENSIONS),
               "a design whose core is missing did not open the add-by-data mode");
        Expect(c().GetCurSel(IDC_CORE_LIST) == -1 &&
                   c().GetText(IDC_CORE_LIST) == TypedNameFor(tail.coreName, tail.material, record.shape),
               "the missing core's name was not put in for adding: " + Shown(c().GetText(IDC_CORE_LIST)));
        Expect(dlg().m_strMaterial == tail.material, "the material of the design did not come back");
        const struct {
          int id;
          const std::string& value;
        } data[] = {{IDC_AE, tail.ae}, {IDC_AN, tail.an}, {IDC_LE, tail.le}, {IDC_VE, tail.ve}, {IDC_MU, tail.mu}};
        for (const auto& d : data)
          Expect(c().GetText(d.id) == d.value || c().GetText(d.id) == CommasToPoints(d.value),
                 "edit " + std::to_string(d.id) + " does not show the design's own core data");
      }
    } else {
      Expect(InputTexts() == inputsBefore && RadioStates() == radiosBefore, "a load that took nothing changed the window");
      // A load counts as damaged when a file was opened but did not decode. Such a load gives
      // exactly one message, which names the file.
      const bool damaged = !cancel && file.exists;
      Expect(NewMessages() == (damaged ? 1u : 0u), damaged ? "a damaged file was not reported once"
                                                           : "a missing file or a cancelled load showed a message");
      if (damaged && NewMessages() == 1)
        Expect(NewMessageText(0).find(name) != std::string::npos, "the damaged file is not named in its message");
    }
    End();
  }

  // Whether a change of the catalogue by the first program must be refused, and the words that say why.
  bool ChangeMustFail() const {
    // A change must fail when an existing catalogue is unreadable, when it was protected as the
    // action began, or when the next write is set to fail.
    return (catalogueUnreadable_ && expectedCatalogue_.exists) || catalogueProtectedBefore_ || failingBefore_;
  }

  // One press of "Добавить в базу" in whatever state the window is.
  void AddCore() {
    Begin("click Add");
    changesCatalogue_ = true;
    writesFiles_ = true;
    // The mode, the typed name, the file and the list are captured before the click so that a
    // stopped addition can be shown to have changed nothing.
    const bool dims = c().IsChecked(IDC_ADD_BY_DIMENSIONS), data = c().IsChecked(IDC_ADD_BY_DATA);
    const std::string typedName = c().GetText(IDC_CORE_LIST);
    const DiskFile before = ReadDisk(CataloguePath());
    const std::string textBefore = dlg().m_strBaseCores;
    const std::vector<std::string> listBefore = ListItems();
    h().Click(IDC_ADD_CORE);
    const FileActionEnd end = dlg().lastFileActionEnd();
    // Without a mode, Add must do nothing at all: no message, no write, and an end of kNothing.
    if (!dims && !data) {
      Expect(NewMessages() == 0 && !Wrote() && dlg().m_strBaseCores == textBefore && end == FileActionEnd::kNothing,
             "Add did something in the normal mode");
    } else if (end != FileActionEnd::kDone) {
      // Stopped by a missing input, or refused: one message, and nothing changed anywhere.
      Expect(NewMessages() == 1, "an addition stopped without exactly one message");
      Expect(dlg().m_strBaseCores == textBefore, "a stopped or failed addition changed the catalogue text");
      Expect(ListItems() == listBefore, "a stopped or failed addition changed the list");
      Expect(c().IsChecked(IDC_ADD_BY_DIMENSIONS) == dims && c().IsChecked(IDC_ADD_BY_DATA) == data,
             "a stopped addition left its mode");
      Expect(c().GetText(IDC_CORE_LIST) == typedName, "a stopped addition lost the typed name");
      // A refusal is counted and must agree with ChangeMustFail. Its single message must say that
      // the core was not added.
      if (end == FileActionEnd::kFailed) {
        ++figures_.refusedChanges;
        Expect(ChangeMustFail(), "an addition failed although the catalogue could be read and written");
        if (NewMessages() == 1)
          Expect(NewMessageText(0).find(Cp1251("Сердечник не добавлен.")) != std::string::npos,
                 "the failed addition's message does not say the core was not added");
      }
    } else {
      Expect(!ChangeMustFail(), "an addition went through a refusal or a failing write");
      // Appended to what was on disk at that moment, and memory is what was written.
      const DiskFile after = ReadDisk(CataloguePath());
      // An entry starts a line of its own: after a last line without its line break, one comes first.
      const bool lineOpen = !before.bytes.empty() && before.bytes.back() != '\n';
      const std::string head = (lineOpen ? "\r\n[" : "[") + dlg().m_strLastCore + "]\r\nAe = ";
      const std::string& text = after.bytes;
      // The new file must start with the old bytes, continue with the head, and end with a blank
      // line, making it more than four bytes longer than before.
      const bool appended = after.exists && text.size() > before.bytes.size() + 4 &&
                            text.compare(0, before.bytes.size(), before.bytes) == 0 &&
                            text.compare(before.bytes.size(), head.size(), head) == 0 &&
                            text.compare(text.size() - 4, 4, "\r\n\r\n") == 0;
      Expect(appended, "the addition did not append one entry headed by the new name to the file");
      Expect(dlg().m_strBaseCores == after.bytes, "the catalogue text is not what the addition wrote");
      Expect(dlg().m_strLastCore.find(typedName) != std::string::npos, "the new name does not hold the typed one");
      // The written bytes become the reference for End's file check, whatever the addition
      // appended after its head.
      expectedCatalogue_ = after;
      ++figures_.coresAdded;
      CheckListMatchesCatalogue("after an addition");
      // The new core is looked up from the second item on, the first one last.
      const int selected = ExpectedSelection(FindPrefix(ListItems(), 0, dlg().m_strLastCore), -1);
      Expect(c().GetCurSel(IDC_CORE_LIST) == selected,
             "item " + std::to_string(c().GetCurSel(IDC_CORE_LIST)) + " is selected after an addition, not item " +
                 std::to_string(selected));
      if (selected >= 0) CheckCoreDataShown(c().GetItemText(IDC_CORE_LIST, selected), "after an addition");
    }
    End();
  }

  // Enter a mode, fill in a new core and add it, every step a user action of its own.
  void AddCoreScenario() {
    // Each step below is a separate action with its own Begin and End. A step that breaks a rule
    // stops the rest of the scenario.
    if (random_.Percent(30)) ClickShape(random_.Below(5));
    const int box = random_.Percent(50) ? IDC_ADD_BY_DIMENSIONS : IDC_ADD_BY_DATA;
    if (!broken_ && !c().IsChecked(box)) ClickModeBox(box);
    if (!broken_ && random_.Percent(70)) PickMaterial(random_.Below(MaterialCount()));
    if (!broken_ && random_.Percent(90)) TypeIntoCoreList(RandomCoreName(random_));
    // The edits are chosen after the mode steps. When no dimension mode was entered, the data
    // edits are used, and only the enabled ones are typed into.
    const std::vector<int> edits = c().IsChecked(IDC_ADD_BY_DIMENSIONS)
                                       ? std::vector<int>(std::begin(kDimensionEdits), std::end(kDimensionEdits))
                                       : std::vector<int>(std::begin(kDataEdits), std::end(kDataEdits));
    for (int id : edits) {
      if (broken_) return;
      if (c().IsEnabled(id) && random_.Percent(90)) TypeInto(id, random_.Percent(85) ? NumberNear(random_, TypicalFor(id)) : RandomText(random_, id));
    }
    if (!broken_ && c().IsEnabled(IDC_MU) && random_.Percent(92))
      TypeInto(IDC_MU, random_.Percent(85) ? NumberNear(random_, TypicalFor(IDC_MU)) : RandomText(random_, IDC_MU));
    // Now and then the addition meets a failing write, which exercises the refusal path.
    if (!broken_ && random_.Percent(8)) MakeNextWriteFail();
    if (!broken_) AddCore();
  }

  void RemoveCore() {
    const bool ok = random_.Percent(75);
    const int selected = c().GetCurSel(IDC_CORE_LIST);
    // With no selection the index is -1, and the description uses whatever item text the controls
    // return for it.
    const std::string item = c().GetItemText(IDC_CORE_LIST, selected);
    Begin(std::string("click Remove, answer ") + (ok ? "OK" : "Cancel") + ", selected " + std::to_string(selected) +
          " " + Shown(item));
    changesCatalogue_ = true;
    writesFiles_ = true;
    questionAsked_ = true;
    // The answer is scripted before the click, because the question comes before anything is
    // removed.
    h().prompts.answers.push_back(ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
    const DiskFile before = ReadDisk(CataloguePath());
    const std::string textBefore = dlg().m_strBaseCores;
    const std::vector<std::string> listBefore = ListItems();
    const bool dims = c().IsChecked(IDC_ADD_BY_DIMENSIONS), data = c().IsChecked(IDC_ADD_BY_DATA);
    h().Click(IDC_DELETE_CORE);
    Expect(NewMessages() >= 1 && NewMessageText(0) == Cp1251("Вы уверены в удалении этого сердечника из базы?"),
           "the removal did not ask first");
    Expect(c().IsChecked(IDC_ADD_BY_DIMENSIONS) == dims && c().IsChecked(IDC_ADD_BY_DATA) == data,
           "a removal changed the input mode");
    // A cancelled removal, or one with nothing selected, shows only the question and writes
    // nothing.
    if (!ok || selected < 0) {
      Expect(dlg().m_strBaseCores == textBefore && !Wrote(), "a cancelled or empty removal changed the catalogue");
      Expect(NewMessages() == 1, "a cancelled or empty removal said more than its question");
      End();
      return;
    }
    // Only the whole entry headed by exactly this name goes, cut from the file as it was on disk. An empty
    // item (a header left without its "]") names no entry. A file that cannot be read refuses every
    // removal; one that cannot be written refuses those that would cut something.
    const bool cut = before.exists && !item.empty() && HasCoreEntry(before.bytes, item);
    // An unreadable existing file refuses any removal. A protected file or a failing write refuses
    // only a removal that would cut something.
    const bool refused = (catalogueUnreadable_ && before.exists) || (cut && (catalogueProtectedBefore_ || failingBefore_));
    if (refused) {
      ++figures_.refusedChanges;
      Expect(dlg().lastFileActionEnd() == FileActionEnd::kFailed, "a removal that had to fail did not");
      Expect(NewMessages() == 2 && NewMessageText(1).find(Cp1251("Сердечник не удалён.")) != std::string::npos,
             "the failed removal was not reported once, saying the core was not removed");
      Expect(dlg().m_strBaseCores == textBefore && ListItems() == listBefore && c().GetCurSel(IDC_CORE_LIST) == selected,
             "a failed removal changed the catalogue text, the list or the selection");
      End();
      return;
    }
    // When nothing is cut, the window still takes over the file as it was, so its text may change
    // without a write.
    const std::string expected = cut ? WithoutEntry(before.bytes, item) : before.bytes;
    Expect(dlg().lastFileActionEnd() == (cut ? FileActionEnd::kDone : FileActionEnd::kNothing),
           "the removal ended wrongly");
    Expect(dlg().m_strBaseCores == expected, "the removal did not cut exactly the entry of " + Shown(item) +
                                                 " from the file as it was");
    Expect(Wrote() == cut, "the removal wrote the file although nothing was cut, or the reverse");
    if (cut) {
      ++figures_.coresRemoved;
      expectedCatalogue_ = ReadDisk(CataloguePath());
    }
    // Gone already although this window still had it: said so.
    const bool gone = !cut && !item.empty() && HasCoreEntry(textBefore, item);
    if (gone) ++figures_.alreadyRemoved;
    Expect(NewMessages() == (gone ? 2u : 1u), "a removal of what another program removed was not reported, or a "
                                               "removal said too much");
    if (gone && NewMessages() == 2)
      Expect(NewMessageText(1) == Cp1251("Сердечник «") + item + Cp1251("» уже удалён из базы другой программой."),
             "the removal of a core already removed says " + Shown(NewMessageText(1)));
    CheckListMatchesCatalogue("after a removal");
    // The selection stays where the name is still listed (the same name twice); otherwise nothing is
    // selected, and the refill leaves the last item found, in file order, as the core's name.
    const std::vector<std::string> items = ListItems();
    const bool stillListed = std::find(items.begin(), items.end(), item) != items.end();
    if (stillListed) {
      Expect(c().GetText(IDC_CORE_LIST) == item && dlg().m_strCoreName == item,
             "the selection of a name still listed was not kept after a removal");
    } else {
      // Otherwise the core name becomes the last core found for the checked shape, or stays the
      // removed name when none is left.
      const std::vector<std::string> found = ScanCoreList(dlg().m_strBaseCores, CheckedShape());
      Expect(dlg().m_strCoreName == (found.empty() ? item : found.back()),
             "the core name after a removal is " + Shown(dlg().m_strCoreName));
      Expect(c().GetCurSel(IDC_CORE_LIST) == -1 && c().GetText(IDC_CORE_LIST).empty(),
             "a core stays selected after a removal");
    }
    End();
  }

  void MakeNextWriteFail() {
    Begin("make the next write fail");
    // The store fails only its next write. End clears the flag after the action that made that
    // write.
    h().files.failWrites = true;
    End();
  }

  // "Выход", or a signal that ends the program (SIGTERM, SIGHUP, SIGINT), which closes the window the same
  // way: the settings are written once.
  void CloseAndStartAgain(bool bySignal) {
    // The three signals are picked at random even when the window is closed by the button, so each
    // close uses the same number of draws.
    static const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    const int signo = random_.Of(kSignals);
    Begin(bySignal ? "signal " + std::to_string(signo) : std::string("click Exit"));
    writesFiles_ = true;
    // The settings file and its protection are sampled before closing, so a failed write can be
    // shown to have left the file untouched.
    const DiskFile before = ReadDisk(SettingsPath());
    const bool settingsProtected = IsWriteProtected(SettingsPath());
    const int writes = h().files.writes;
    if (bySignal) {
      h().EndBySignal(signo);
      ++figures_.signalEnds;
    } else {
      h().Click(IDCANCEL);
    }
    // The write count must rise by one, whether the write succeeded, failed or met a protected
    // file.
    Expect(h().files.writes == writes + 1, "closing did not write the settings exactly once");
    const DesignRecord written = RecordOfSheet(dlg());
    // The record the dialog builds must equal the one read from its fields by RecordOfSheet, which
    // is what the file is compared with.
    Expect(dlg().MakeRecord() == written, "the window's record is not its sheet's fields");
    const DiskFile after = ReadDisk(SettingsPath());
    // Only a write that went through to an unprotected file is compared with the encoded record.
    // Anything else must leave the file as it was and report a message naming the settings file.
    if (Wrote() && !failingBefore_ && !settingsProtected) {
      Expect(after.exists && after.bytes == EncodeDesignRecord(written),
             "closing did not write the window's record " + ShownRecord(written));
    } else {
      Expect(after == before, "a failed settings write changed Quandel.ini");
      bool reported = false;
      for (size_t k = 0; k < NewMessages(); ++k)
        reported = reported || NewMessageText(k).find(kSettingsFileName) != std::string::npos;
      Expect(reported, "a failed settings write was not reported");
    }
    End();
    // A broken seed stops here, without reopening the window.
    if (broken_) return;
    // Now and then the files change while the program is not running.
    if (random_.Percent(10)) WriteCatalogueVariant(random_.Below(100));
    if (random_.Percent(8)) WriteDisk(SettingsPath(), DamagedRecordBytes(random_));
    Start();
  }

  // ---- outside the window ----

  // The second program: another window (headless, as quandel-calc is) on the same folder, opened at the
  // first change it makes after the first program started. Its catalogue text goes stale as the first
  // program changes the file, as a real second window's would.
  DialogHarness& Other() {
    // The second window opens on first use and keeps its own catalogue text. Start resets it, so a
    // new one opens after each restart.
    if (!other_) {
      other_ = MakeMemoryHarness(folder_.path());
      other_->dialog().OnInitDialog();
    }
    return *other_;
  }

  void OtherProgramAdds() {
    const std::string name = RandomCoreName(random_);
    Begin("another program adds " + Shown(name));
    DialogHarness& o = Other();
    const DiskFile before = ReadDisk(CataloguePath());
    // The second window stays in the data mode between its additions, and clicks the box only when
    // the mode is off.
    if (!o.controls().IsChecked(IDC_ADD_BY_DATA)) o.Click(IDC_ADD_BY_DATA);
    o.Pick(IDC_MATERIAL, random_.Below(MaterialCount()));
    o.Type(IDC_CORE_LIST, name);
    std::vector<std::string> values;
    for (int id : {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU}) {
      // One value in ten is left empty, so some additions by the second program stop on a missing
      // input.
      values.push_back(random_.Percent(90) ? NumberNear(random_, TypicalFor(id)) : std::string());
      o.Type(id, values.back());
    }
    o.Click(IDC_ADD_CORE);
    const DiskFile after = ReadDisk(CataloguePath());
    if (o.dialog().lastFileActionEnd() == FileActionEnd::kDone) {
      // The expected entry is built from the name the second window settled on and the values
      // typed, in that order.
      const std::string entry = BuildCoreEntry(o.dialog().m_strLastCore, values[0], values[1], values[2], values[3], values[4]);
      Expect(!catalogueProtectedBefore_, "another program replaced a protected catalogue");
      // As for the first window, an entry after an open last line is preceded by a line break.
      const bool lineOpen = !before.bytes.empty() && before.bytes.back() != '\n';  // a line break comes first
      Expect(after.exists && after.bytes == before.bytes + (lineOpen ? "\r\n" : "") + entry,
             "another program's addition did not append its entry to the file as it was");
      expectedCatalogue_ = after;
      ++figures_.otherChanges;
    } else {
      Expect(after == before, "another program's addition that did not go through changed the file");
      // A failed addition is accepted only for a protected file, an empty mu, an empty name or a
      // name that FindCoreNameFault finds at fault.
      Expect(catalogueProtectedBefore_ || values[4].empty() || name.empty() ||
                 FindCoreNameFault(o.dialog().m_strCoreName) != CoreNameFault::kNone,
             "another program's addition failed although the file is writable");
    }
    End();
  }

  void OtherProgramRemoves() {
    DialogHarness& o = Other();
    const int count = o.controls().GetCount(IDC_CORE_LIST);
    // The index is drawn before it is known whether the list has items. An empty list is handled
    // after Begin.
    int index = random_.Below(count);
    if (random_.Percent(50)) {
      // Now and then the very core the first window shows, so that its own removal finds it gone.
      const std::string shown = c().GetText(IDC_CORE_LIST);
      // When the first window's shown name appears several times in the second list, the last
      // occurrence is picked.
      for (int i = 0; i < count; ++i)
        if (o.controls().GetItemText(IDC_CORE_LIST, i) == shown) index = i;
    }
    const std::string item = o.controls().GetItemText(IDC_CORE_LIST, count > 0 ? index : -1);
    Begin("another program removes " + Shown(item));
    // An empty list removes nothing, but the action is still counted and checked.
    if (count == 0) {
      End();
      return;
    }
    const DiskFile before = ReadDisk(CataloguePath());
    o.Pick(IDC_CORE_LIST, index);
    // The second window always confirms its removal.
    o.prompts.answers.push_back(MessageAnswer::Ok);
    o.Click(IDC_DELETE_CORE);
    const DiskFile after = ReadDisk(CataloguePath());
    // As in RemoveCore, whether anything is cut is judged by the bytes on disk just before the
    // removal.
    const bool cut = before.exists && !item.empty() && HasCoreEntry(before.bytes, item);
    if (cut && !catalogueProtectedBefore_) {
      Expect(after.exists && after.bytes == WithoutEntry(before.bytes, item),
             "another program's removal did not cut exactly its entry from the file as it was");
      expectedCatalogue_ = after;
      ++figures_.otherChanges;
    } else {
      Expect(after == before, "another program's removal that could not cut anything changed the file");
    }
    End();
  }

  // chmod a-w (or back to 0644) on the catalogue or the settings file, as a user may do between actions.
  void ProtectFile(const std::string& path, bool protect) {
    Begin(std::string(protect ? "protect " : "unprotect ") + path.substr(folder_.path().size() + 1));
    // chmod's result is not checked. Any refusal that follows is judged from the permissions
    // sampled at the next Begin.
    chmod(path.c_str(), protect ? 0444 : 0644);
    End();
  }

  // The catalogue becomes unreadable for the first program (another owner, mode 0600), or readable again.
  void SetCatalogueUnreadable(bool unreadable) {
    Begin(unreadable ? "the catalogue becomes unreadable" : "the catalogue becomes readable");
    catalogueUnreadable_ = unreadable;
    // The store is told the path to refuse, and an empty path stops the refusal. The driver's flag
    // is what later expectations use.
    h().files.unreadable = unreadable ? CataloguePath() : std::string();
    End();
  }

  HarnessFactory factory_;
  std::uint64_t seed_;
  Random random_;
  bool trace_;
  TempFolder folder_;
  std::unique_ptr<DialogHarness> harness_;
  SessionFigures figures_;

  std::vector<std::string> loadable_;  // file names in the folder a load may pick
  // Fill and flux-limit texts that came in through a record (settings or a load), accepted until a
  // completed calculation rewrites them.
  std::set<std::string> foreignFill_, foreignLimit_;
  int entryShape_ = -1;  // the shape when the dimension mode was last entered
  DiskFile expectedCatalogue_;          // the file as last written by hand, plus every completed change
  bool catalogueIsLink_ = false;          // BaseCores.txt is a symbolic link into "shared"
  bool catalogueUnreadable_ = false;      // the first program cannot read BaseCores.txt
  bool catalogueProtectedBefore_ = false;  // BaseCores.txt had no write permission when the action began
  std::unique_ptr<DialogHarness> other_;  // the second program on the folder

  // Numbers the actions across restarts for the trace and the report, separately from the figures.
  long long actionNumber_ = 0;
  std::deque<std::string> recent_;
  std::vector<std::string> failures_;
  // Set by End on the first failure. Run, AddCoreScenario and CloseAndStartAgain stop once it is
  // set.
  bool broken_ = false;
  // The Begin snapshots that End and the actions compare against, valid only within the current
  // action.
  size_t messagesBefore_ = 0;
  int writesBefore_ = 0;
  bool failingBefore_ = false;
  std::string catalogueTextBefore_;
  // Flags set by an action to change End's checks: strict results, OK/Cancel buttons for the first
  // message, a catalogue change allowed, a file write allowed.
  bool calculationRan_ = false;
  bool questionAsked_ = false;
  bool changesCatalogue_ = false;
  bool writesFiles_ = false;
};

long long EnvNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  // An unset or empty variable gives the fallback.
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Only an entire decimal number from 0 up is accepted. For example, "12x" and "-3" give the
  // fallback, while "0" is taken as 0.
  return (end && *end == '\0' && value >= 0) ? value : fallback;
}

}  // namespace

// Each call builds a fresh driver, so seeds share no state apart from Step's static weight total.
SessionFigures RunRandomSession(const HarnessFactory& factory, std::uint64_t seed, long long actions) {
  SessionDriver driver(factory, seed);
  return driver.Run(actions);
}

TEST_P(RandomSessions, NoSequenceOfUserActionsBreaksTheWindow) {
  const long long seeds = EnvNumber("QUANDEL_SESSION_SEEDS", 4);
  const long long firstSeed = EnvNumber("QUANDEL_SESSION_FIRST_SEED", 1);
  const long long actions = EnvNumber("QUANDEL_SESSION_ACTIONS", 1000);
  const auto started = std::chrono::steady_clock::now();
  SessionFigures total;
  // The seeds run consecutively from the first one. With the defaults these are seeds 1 to 4, each
  // running 1000 actions.
  for (long long s = 0; s < seeds; ++s)
    total += RunRandomSession(GetParam(), static_cast<std::uint64_t>(firstSeed + s), actions);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::ostringstream figures;
  figures << "random sessions: " << total.actions << " actions over " << total.seeds << " seeds (first "
          << firstSeed << ") in " << seconds << " s; " << total.starts << " window openings, "
          << total.completedCalculations << " completed calculations checked strictly, " << total.coresAdded
          << " cores added, " << total.coresRemoved << " removed, " << total.saves << " saves, " << total.loads
          << " loads, " << total.failedWrites << " failed writes, " << total.otherChanges
          << " changes by a second program, " << total.refusedChanges << " refused changes, " << total.alreadyRemoved
          << " removals of cores already removed, " << total.signalEnds << " ends by a signal, "
          << total.restoredFromFile << " designs whose missing core came from their file, " << total.messages
          << " messages; "
          << total.brokenSeeds << " seeds broke an invariant";
  std::cout << figures.str() << std::endl;
  // The summary line is printed and also stored as a test property, so it appears in the test's
  // recorded output.
  RecordProperty("figures", figures.str());
  EXPECT_EQ(total.brokenSeeds, 0);

  // A run long enough to mean something must have reached every kind of change.
  if (total.actions >= 2000 && total.brokenSeeds == 0) {
    EXPECT_GT(total.completedCalculations, 0);
    EXPECT_GT(total.coresAdded, 0);
    EXPECT_GT(total.coresRemoved, 0);
    EXPECT_GT(total.saves, 0);
    EXPECT_GT(total.loads, 0);
    EXPECT_GT(total.failedWrites, 0);
    EXPECT_GT(total.otherChanges, 0);
    EXPECT_GT(total.refusedChanges, 0);
    EXPECT_GT(total.signalEnds, 0);
    // More openings than seeds means at least one window was closed and opened again.
    EXPECT_GT(total.starts, total.seeds);
  }
}

}  // namespace quandel::testing
