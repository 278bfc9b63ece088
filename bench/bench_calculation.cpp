// One press of "Рассчитать!": both data exchanges and the whole calculation, on the in-memory controls.
#include <benchmark/benchmark.h>

#include "calc/calculation.h"
#include "res/resource_ids.h"
#include "platform/file_store.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "ui/dialog/quandel_dlg.h"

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

namespace {

// The calculation on numbers alone: no texts read or written.
void BM_CalculateDesign(benchmark::State& state) {
  quandel::DesignInputs in;
  in.vinMin = 10.8;
  in.vinMax = 14.4;
  in.vout = 19;
  in.iout = 6.8;
  in.ripplePercent = 200;
  in.freqKHz = 100;
  in.rdsOhm = 0.008;
  in.usatV = 1;
  in.vdiodeV = 0.6;
  in.currentDensity = 5;
  in.wireDiameterMm = 0.63;
  in.gapMm = 0.6;
  in.aeMm2 = 80;
  in.anMm2 = 50;
  in.leMm = 50;
  in.veCm3 = 4;
  in.mu = 1800;
  in.materialRows = quandel::NamedMaterialRows("PC40");
  for (auto _ : state) {
    quandel::CalculationOutcome outcome = quandel::CalculateDesign(in);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_CalculateDesign)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
