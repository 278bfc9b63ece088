// The language tables: every text of the program's own, keyed by the models' kinds and the texts layer's
// phrases, one table per language (russian.cpp, english.cpp). A key's patterns hold the same placeholders in every
// language (pattern.h); the texts tests check that each key has one non-empty text.
#pragma once

#include <vector>

#include "advise/reject_rules.h"
#include "analysis/analysis.h"
#include "analysis/figures.h"
#include "texts/card_texts.h"
#include "texts/front_texts.h"
#include "texts/language.h"
#include "texts/phrase.h"
#include "texts/report_texts.h"

namespace quandel::texts {

template <class Key>
struct Entry {
  Key key;
  const char* text;
};

struct Table {
  std::vector<Entry<Phrase>> phrases;
  std::vector<Entry<analysis::NoteKind>> notes;
  std::vector<Entry<analysis::FindingKind>> findings;
  std::vector<Entry<advise::RejectKind>> rejects;
  std::vector<Entry<ReportText>> report;
  std::vector<Entry<analysis::EndFigureId>> endFigures;  // the figures' labels, with their units
  std::vector<Entry<analysis::FigureId>> figures;
  std::vector<Entry<FrontText>> front;
  std::vector<Entry<CardText>> card;  // the winding card
};

// How many keys of each kind there are, for the completeness checks.
inline constexpr int kPhraseCount = static_cast<int>(Phrase::kVerdictNoTurns) + 1;
inline constexpr int kNoteKindCount = static_cast<int>(analysis::NoteKind::kMarginalShareOutOfRange) + 1;
inline constexpr int kFindingKindCount = static_cast<int>(analysis::FindingKind::kContinuousAsAsked) + 1;
inline constexpr int kRejectKindCount = static_cast<int>(advise::RejectKind::kTemperatureUnknownNoVe) + 1;
inline constexpr int kEndFigureCount = static_cast<int>(analysis::EndFigureId::kCurrentDensity) + 1;

const Table& RussianTable();
const Table& EnglishTable();
const Table& TableOf(Language language);

// The key's text in `entries`; "" when it has none.
template <class Key>
const char* Lookup(const std::vector<Entry<Key>>& entries, Key key) {
  for (const Entry<Key>& entry : entries)
    if (entry.key == key) return entry.text;
  return "";
}

const char* Text(Phrase phrase, Language language = CurrentLanguage());

}  // namespace quandel::texts
