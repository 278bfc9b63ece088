// Keys of the fixed texts the texts layer words itself: names of modes and corners, the verdict's frame,
// the front ends' labels. The models' kinds (analysis::NoteKind, advise::RejectKind, ...) key the rest.
#pragma once

namespace quandel::texts {

enum class Phrase {
  // Conduction modes.
  kModeContinuous,
  kModeBoundary,
  kModeDiscontinuous,
  // How the gap is made.
  kGapCentreLegOneHalf,
  kGapCentreLegBothHalves,
  kGapSpacer,
  // Corners: {0:1} the supply voltage, {n} the tolerance.
  kSupplyVinMin,
  kSupplyVinMax,
  kInductanceLow,
  kInductanceNominal,
  kInductanceHigh,
  kCornerWithTemperature,  // {s} supply, {a} AL corner, {0:0} temperature
  kCornerWithoutTemperature,
  // The verdict's frame: {l} the findings joined by kListSeparator.
  kVerdictFail,
  kVerdictWarning,
  kVerdictUnknown,
  kVerdictPass,
  kVerdictPassClosest,
  kVerdictHeatingNotFound,
  kVerdictSaturationUnchecked,
  kListSeparator,
  // The adviser's reject, widened without help: {0:3} the widest gap tried.
  kRejectWideningFailed,
  // Where the Bsat figures are from: {n} the source, {s} the data set it came through.
  kSourceVia,
  kSourceUnconfirmed,
  // The SPICE model's file.
  kSpiceNoInductance,
  // Taking a core from the adviser, and undoing it: {n} the core's name, {s} why the catalogue kept it.
  kUndoTake,
  kUndoTakeEntryChanged,
  kUndoTakeRemovalFailed,
  // The calibration measured on another sample: {n} that sample's core, {0:3} its gap in mm.
  kCalibrationStale,
  // "Копировать результаты" with the analysis: the menu entry, and the headings of the copied analysis.
  kCopyResultsWithAnalysis,
  kCopyVerdict,
  kCopyLosses,
  kCopyWinding,
  kCopySaturation,
  kCopyWorstCase,
  kCopyBindingCorner,
  kCopyNotes,
  // Over the window while another program holds a file it is to change.
  kWaitingForFileLock,
  // Under the supply range's table: the flux's area ({0:1} Ae, {1:1} Amin, {2:2} Ae / Amin), the core loss's
  // model ({n} its source), the points the table gave among fitted ones, and the dash of a figure not found.
  kScanFluxAmin,
  kScanFluxAe,
  kScanLossFitted,
  kScanLossTable,
  kScanLossTableMark,
  kScanUnknownFigure,
  // The verdict's level in a word, as its headline shows it, and why there is none.
  kVerdictWordPass,
  kVerdictWordMarginal,
  kVerdictWordFail,
  kVerdictWordUnknown,
  kVerdictNothingChecked,
  kVerdictAlsoMarginal,  // after the failing findings: {l} the marginal ones
  kVerdictNoTurns,
};

}  // namespace quandel::texts
