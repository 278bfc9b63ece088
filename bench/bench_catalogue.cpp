// A catalogue of 20,000 cores: start-up (read, fill, select, first calculation), a shape change, an
// addition and a removal, each with the file on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "res/resource_ids.h"
#include "platform/file_store.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "ui/dialog/event_table.h"
#include "ui/dialog/quandel_dlg.h"

namespace {

constexpr int kCores = 20000;
constexpr int kLargeCatalogue = 200000;

std::string Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/quandel-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

void WriteCatalogue(int cores = kCores) {
  static const char* const kPrefixes[] = {"E ", "EI ", "ER ", "ETD ", "P "};
  std::string text;
  for (int i = 0; i < cores; ++i) {
    text += "[" + std::string(kPrefixes[i % 5]) + std::to_string(10 + i % 90) + "/" + std::to_string(i) +
            (i % 2 ? " N87" : " PC40") + "]\r\nAe = 80.00\r\nAn = 60.00\r\nle = 50.0\r\nVe = 4.000\r\nmu = 2000\r\n\r\n";
  }
  text += "[EI 28.0/17.0/10.7/7.2 PC40]\r\nAe = 90.00\r\nAn = 60.00\r\nle = 48.0\r\nVe = 5.000\r\nmu = 2300\r\n\r\n";
  std::ofstream(Folder() + "/BaseCores.txt", std::ios::binary) << text;
  std::remove((Folder() + "/Quandel.ini").c_str());
}

struct Window {
  quandel::MemoryControls controls{quandel::MainDialogTemplate()};
  quandel::ScriptedPrompts prompts;
  quandel::CQuandelDlg dialog{controls, prompts, quandel::DefaultFileStore(), Folder()};
};

// Opening the window on a catalogue of state.range(0) cores: file, list, remembered core, first calculation.
void BM_StartUp(benchmark::State& state) {
  WriteCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Window window;
    window.dialog.OnInitDialog();
    benchmark::DoNotOptimize(window.dialog.m_strTurns);
  }
}
BENCHMARK(BM_StartUp)->Arg(kCores)->Arg(kLargeCatalogue)->Unit(benchmark::kMillisecond);

void BM_ShapeChange(benchmark::State& state) {
  WriteCatalogue();
  Window window;
  window.dialog.OnInitDialog();
  int shape = 0;
  const int radios[] = {quandel::IDC_SHAPE_E, quandel::IDC_SHAPE_ETD};
  for (auto _ : state) {
    const int radio = radios[shape++ % 2];
    window.controls.UserClick(radio);
    quandel::DispatchNotification(window.dialog, radio, quandel::Notification::kClicked);
  }
}
BENCHMARK(BM_ShapeChange)->Unit(benchmark::kMillisecond);

void BM_AddThenRemove(benchmark::State& state) {
  WriteCatalogue();
  Window window;
  window.dialog.OnInitDialog();
  for (auto _ : state) {
    // Add by data, as a user: check the mode, type name and data, press the button.
    window.controls.UserClick(quandel::IDC_ADD_BY_DATA);
    quandel::DispatchNotification(window.dialog, quandel::IDC_ADD_BY_DATA, quandel::Notification::kClicked);
    window.controls.UserType(quandel::IDC_CORE_LIST, "bench core");
    for (int id : {quandel::IDC_AE, quandel::IDC_AN, quandel::IDC_LE, quandel::IDC_VE, quandel::IDC_MU})
      window.controls.UserType(id, "100");
    window.dialog.OnAddCore();
    // Remove it again (the new core is selected after the addition).
    window.prompts.answers.push_back(quandel::MessageAnswer::Ok);
    window.dialog.OnDeleteCore();
  }
  state.counters["pairs"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_AddThenRemove)->Unit(benchmark::kMillisecond);

}  // namespace
