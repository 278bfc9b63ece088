#include "texts/analysis_texts.h"

#include <cmath>

#include "texts/pattern.h"
#include "texts/tables.h"

namespace quandel::texts {

std::string NoteText(const analysis::Note& note, Language language) {
  return StatementText(Lookup(TableOf(language).notes, note.kind), note, language);
}

std::string FindingText(const analysis::Finding& finding, Language language) {
  return StatementText(Lookup(TableOf(language).findings, finding.kind), finding, language);
}

namespace {

// The findings of `status`, each worded, joined by the list separator.
std::string FindingList(const analysis::Verdict& verdict, analysis::VerdictStatus status, Language language) {
  std::string list;
  for (const analysis::Finding& finding : verdict.findings) {
    if (finding.status != status) continue;
    if (!list.empty()) list += Text(Phrase::kListSeparator, language);
    list += FindingText(finding, language);
  }
  return list;
}

}  // namespace

const char* VerdictWord(analysis::VerdictStatus status, Language language) {
  switch (status) {
    case analysis::VerdictStatus::kPass: return Text(Phrase::kVerdictWordPass, language);
    case analysis::VerdictStatus::kWarning: return Text(Phrase::kVerdictWordMarginal, language);
    case analysis::VerdictStatus::kFail: return Text(Phrase::kVerdictWordFail, language);
    case analysis::VerdictStatus::kUnknown: break;
  }
  return Text(Phrase::kVerdictWordUnknown, language);
}

std::string VerdictText(const analysis::Verdict& verdict, Language language) {
  using analysis::VerdictStatus;
  const std::string marginal = FindingList(verdict, VerdictStatus::kWarning, language);
  std::string text;
  switch (verdict.status) {
    case VerdictStatus::kFail:
      text = Fill(Text(Phrase::kVerdictFail, language), {}, {{'l', FindingList(verdict, VerdictStatus::kFail, language)}});
      if (!marginal.empty()) text += Fill(Text(Phrase::kVerdictAlsoMarginal, language), {}, {{'l', marginal}});
      return text;
    case VerdictStatus::kWarning:
      text = Fill(Text(Phrase::kVerdictWarning, language), {}, {{'l', marginal}});
      if (!verdict.saturationChecked) text += Text(Phrase::kVerdictSaturationUnchecked, language);
      return text;
    case VerdictStatus::kUnknown:
      switch (verdict.unknownReason) {
        case analysis::UnknownReason::kNothingChecked: return Text(Phrase::kVerdictNothingChecked, language);
        case analysis::UnknownReason::kNoTurns: return Text(Phrase::kVerdictNoTurns, language);
        case analysis::UnknownReason::kNone:
        case analysis::UnknownReason::kNoOperatingPoint: break;
      }
      return Text(Phrase::kVerdictUnknown, language);
    case VerdictStatus::kPass: {
      // The hard limit closest to its limit, where there is one.
      const analysis::Finding* closest = nullptr;
      for (const analysis::Finding& finding : verdict.findings)
        if (verdict.check != analysis::LimitingCheck::kNone && finding.check == verdict.check) closest = &finding;
      text = closest == nullptr ? std::string(Text(Phrase::kVerdictPass, language))
                                : Fill(Text(Phrase::kVerdictPassClosest, language), {}, {{'l', FindingText(*closest, language)}});
      if (!verdict.temperatureKnown) text += Text(Phrase::kVerdictHeatingNotFound, language);
      if (!verdict.saturationChecked) text += Text(Phrase::kVerdictSaturationUnchecked, language);
      return text;
    }
  }
  return text;
}

bool ScanLossMarked(const analysis::SupplyScan& scan, std::size_t i) {
  if (i >= scan.points.size()) return false;
  const std::optional<analysis::CoreLossFigure>& loss = scan.points[i].coreLoss;
  if (!loss || loss->model != analysis::CoreLossModel::kTable) return false;
  for (const analysis::ScanPoint& p : scan.points)
    if (p.coreLoss && p.coreLoss->model == analysis::CoreLossModel::kFitted) return true;
  return false;
}

std::string ScanSourcesText(const analysis::SupplyScan& scan, const analysis::SaturationResult& saturation,
                            double aeMm2, Language language) {
  std::string text;
  auto add = [&text](const std::string& sentence) {
    if (!text.empty()) text += ' ';
    text += sentence;
  };
  bool fluxShown = false, fitted = false, table = false, marked = false, unknown = false;
  for (std::size_t i = 0; i < scan.points.size(); ++i) {
    const analysis::ScanPoint& p = scan.points[i];
    if (p.peakFluxT) fluxShown = true;
    if (p.coreLoss) (p.coreLoss->model == analysis::CoreLossModel::kFitted ? fitted : table) = true;
    if (ScanLossMarked(scan, i)) marked = true;
    if (!p.operatingPoint || !p.peakFluxT || !p.coreLoss) unknown = true;
  }
  const bool aeKnown = std::isfinite(aeMm2) && aeMm2 > 0;
  if (fluxShown && aeKnown) {
    const bool amin = saturation.fluxAreaBasis == analysis::FluxAreaBasis::kAmin && saturation.fluxAreaMm2 &&
                      *saturation.fluxAreaMm2 > 0;
    add(amin ? Fill(Text(Phrase::kScanFluxAmin, language),
                    {aeMm2, *saturation.fluxAreaMm2, aeMm2 / *saturation.fluxAreaMm2})
             : Fill(Text(Phrase::kScanFluxAe, language), {aeMm2}));
  }
  if (fitted) add(Fill(Text(Phrase::kScanLossFitted, language), {}, {{'n', analysis::kFittedLossSourceName}}));
  if (table && !fitted) add(Text(Phrase::kScanLossTable, language));
  if (marked) add(Text(Phrase::kScanLossTableMark, language));
  if (unknown && !scan.points.empty()) add(Text(Phrase::kScanUnknownFigure, language));
  return text;
}

const char* ConductionModeName(analysis::ConductionMode mode, Language language) {
  switch (mode) {
    case analysis::ConductionMode::kContinuous: return Text(Phrase::kModeContinuous, language);
    case analysis::ConductionMode::kBoundary: return Text(Phrase::kModeBoundary, language);
    case analysis::ConductionMode::kDiscontinuous: return Text(Phrase::kModeDiscontinuous, language);
  }
  return "";
}

const char* GapMakingName(analysis::GapMaking making, Language language) {
  switch (making) {
    case analysis::GapMaking::kCentreLegOneHalf: return Text(Phrase::kGapCentreLegOneHalf, language);
    case analysis::GapMaking::kCentreLegBothHalves: return Text(Phrase::kGapCentreLegBothHalves, language);
    case analysis::GapMaking::kSpacer: return Text(Phrase::kGapSpacer, language);
  }
  return "";
}

std::string SupplyCornerName(analysis::SupplyCorner corner, const std::optional<double>& vinV, Language language) {
  const Phrase phrase = corner == analysis::SupplyCorner::kVinMin ? Phrase::kSupplyVinMin : Phrase::kSupplyVinMax;
  return Fill(Text(phrase, language), {vinV.value_or(analysis::kNotKnown)});
}

std::string InductanceCornerName(analysis::InductanceCorner corner, double tolerancePercent, Language language) {
  const std::string share = FormatFigure(tolerancePercent, tolerancePercent == std::round(tolerancePercent) ? 0 : 1);
  switch (corner) {
    case analysis::InductanceCorner::kLow: return Fill(Text(Phrase::kInductanceLow, language), {}, {{'n', share}});
    case analysis::InductanceCorner::kNominal: return Text(Phrase::kInductanceNominal, language);
    case analysis::InductanceCorner::kHigh: return Fill(Text(Phrase::kInductanceHigh, language), {}, {{'n', share}});
  }
  return "AL";
}

std::string CornerName(const analysis::WorstCaseCell& cell, double tolerancePercent, Language language) {
  return CornerText(analysis::CornerOf(cell, tolerancePercent), language);
}

std::string SaturationSourceText(const analysis::SaturationResult& s, Language language) {
  if (!s.dataKnown) return s.source;
  std::string text = s.via.empty() ? s.source : Fill(Text(Phrase::kSourceVia, language), {}, {{'n', s.source}, {'s', s.via}});
  if (!s.dataConfirmed) text = Fill(Text(Phrase::kSourceUnconfirmed, language), {}, {{'n', text}});
  return text;
}

std::string SpiceProblemText(analysis::SpiceProblem problem, Language language) {
  return problem == analysis::SpiceProblem::kNoInductance ? Text(Phrase::kSpiceNoInductance, language) : "";
}

}  // namespace quandel::texts
