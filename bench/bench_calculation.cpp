// One press of "Рассчитать!": both data exchanges and the whole calculation, on the in-memory controls.
#include <benchmark/benchmark.h>

#include "platform/dialog_template.h"
#include "platform/file_store.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "ui/quandel_dlg.h"

namespace {

void BM_OnCalculate(benchmark::State& state) {
  quandel::MemoryControls controls(quandel::MainDialogTemplate());
  quandel::ScriptedPrompts prompts;
  quandel::CQuandelDlg dialog(controls, prompts, quandel::DefaultFileStore(), "");
  dialog.InitControls();
  dialog.m_strMaterial = "PC40";
  for (auto [id, text] : {std::pair{quandel::IDC_AE, "80"}, {quandel::IDC_AN, "50"}, {quandel::IDC_LE, "50"},
                          {quandel::IDC_VE, "4"}, {quandel::IDC_MU, "1800"}, {quandel::IDC_GAP, "0,6"}})
    controls.SetText(id, text);
  for (auto _ : state) {
    dialog.OnCalculate();
    benchmark::DoNotOptimize(dialog.m_strTurns);
  }
  if (!prompts.messages.empty()) state.SkipWithError("the design showed a message");
}
BENCHMARK(BM_OnCalculate)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
