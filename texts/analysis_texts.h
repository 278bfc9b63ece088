// The analysis in words: its notes, its verdict, the names of modes, gap making and worst-case corners, and
// why a SPICE model is not written. UTF-8; numbers with a decimal point (analysis/decimal_text.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/decimal_text.h"
#include "analysis/figures.h"
#include "analysis/gap_making.h"
#include "analysis/spice_model.h"
#include "texts/language.h"

namespace quandel::texts {

using analysis::FormatDecimal;
using analysis::FormatFigure;

std::string NoteText(const analysis::Note& note, Language language = CurrentLanguage());
std::string FindingText(const analysis::Finding& finding, Language language = CurrentLanguage());
// "Годится; ближе всего к пределу температура 87 °C из 100 °C (Maniktala, 2012)."
// "Не годится: …. На пределе: …." with the failing findings, then the marginal ones; "На пределе: …" with
// the marginal ones; "Годится; ближе всего к пределу …" with the hard limit closest to its limit; or why there
// is no verdict.
std::string VerdictText(const analysis::Verdict& verdict, Language language = CurrentLanguage());
// The verdict's level in a word, for its headline: "Годится", "На пределе", "Не годится", "Не определено".
const char* VerdictWord(analysis::VerdictStatus status, Language language = CurrentLanguage());

// A figure's label with its unit: "Потери в сердечнике, Вт", "Средняя длина витка, мм".
const char* FigureLabel(analysis::EndFigureId id, Language language = CurrentLanguage());
const char* FigureLabel(analysis::FigureId id, Language language = CurrentLanguage());

// "непрерывный", "граничный", "прерывистый".
const char* ConductionModeName(analysis::ConductionMode mode, Language language = CurrentLanguage());
// "шлифовка центрального керна одной половины", "шлифовка центральных кернов обеих половин",
// "прокладка под всеми кернами".
const char* GapMakingName(analysis::GapMaking making, Language language = CurrentLanguage());

// "Uвх мин. 10.8 В", "Uвх макс. 14.4 В".
std::string SupplyCornerName(analysis::SupplyCorner corner, const std::optional<double>& vinV,
                             Language language = CurrentLanguage());
// "AL −10 %", "AL ном.", "AL +10 %" (the tolerance with one decimal when it is not whole).
std::string InductanceCornerName(analysis::InductanceCorner corner, double tolerancePercent,
                                 Language language = CurrentLanguage());
// The whole corner: "Uвх мин. 10.8 В, AL +10 %, 100 °C".
std::string CornerName(const analysis::WorstCaseCell& cell, double tolerancePercent,
                       Language language = CurrentLanguage());

// Where the Bsat figures are from: "TDK/EPCOS через OpenMagnetics MAS, 2026", "TDK PC40 (не сверено с
// листом материала)"; "" without figures.
std::string SaturationSourceText(const analysis::SaturationResult& saturation, Language language = CurrentLanguage());

// Whether the core loss of scan point `i` is the material table's while another point's is the fitted model's:
// such a point is marked "*" where the scan is shown.
bool ScanLossMarked(const analysis::SupplyScan& scan, std::size_t i);

// What stands under the supply range's table: the area the peak flux is over (Ae, and the narrowest section
// the saturation is checked in), the core loss's model with its source, the mark of ScanLossMarked's points
// and the dash of a figure not found, as far as each applies; sentences joined by a blank.
std::string ScanSourcesText(const analysis::SupplyScan& scan, const analysis::SaturationResult& saturation,
                            double aeMm2, Language language = CurrentLanguage());

// "Нет индуктивности дросселя (AL и число витков): модель SPICE не записана."; "" for kNone.
std::string SpiceProblemText(analysis::SpiceProblem problem, Language language = CurrentLanguage());

}  // namespace quandel::texts
