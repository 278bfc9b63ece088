#include "texts/tables.h"

#include "texts/analysis_texts.h"

namespace quandel::texts {

const Table& TableOf(Language language) {
  switch (language) {
    case Language::kRussian: return RussianTable();
    case Language::kEnglish: return EnglishTable();
  }
  return RussianTable();
}

const char* Text(Phrase phrase, Language language) { return Lookup(TableOf(language).phrases, phrase); }

const char* Text(ReportText key, Language language) { return Lookup(TableOf(language).report, key); }

const char* FigureLabel(analysis::EndFigureId id, Language language) { return Lookup(TableOf(language).endFigures, id); }

const char* FigureLabel(analysis::FigureId id, Language language) { return Lookup(TableOf(language).figures, id); }
const char* Text(FrontText key, Language language) { return Lookup(TableOf(language).front, key); }

const char* Text(CardText key, Language language) { return Lookup(TableOf(language).card, key); }

}  // namespace quandel::texts
