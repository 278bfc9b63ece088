// A text pattern with placeholders, as the language tables hold them:
//   {i:d}  figure i (from 0) with d decimals as FormatFigure shows it, "—" when it is not a number
//          (analysis/decimal_text.h)
//   {x}    the text given for the letter x: {n} a name, {c} a corner, {s} a supply end, {a} an AL corner,
//          {l} a list, {m} a maker
// Anything else is copied as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/statement.h"
#include "texts/language.h"

namespace quandel::texts {

// A letter's text, seen for the length of the call (a temporary string given in the call lives as long).
using Insert = std::pair<char, std::string_view>;

std::string Fill(const char* pattern, const std::vector<double>& figures,
                 std::initializer_list<Insert> inserts = {});
std::string Fill(const char* pattern, std::initializer_list<double> figures,
                 std::initializer_list<Insert> inserts = {});

// The placeholders a pattern holds, in order ("{0:3}", "{c}"): two languages' patterns of one key must
// hold the same.
std::vector<std::string> Placeholders(const char* pattern);

// A worst-case corner: "Uвх мин. 10.8 В, AL +10 %, 100 °C", or without the temperature when the
// statement's text leaves it out.
std::string CornerText(const analysis::CornerFigures& corner, Language language = CurrentLanguage());

// The AL corner of a worst-case corner alone: "AL −10 %", "AL ном.".
std::string CornerAlText(const analysis::CornerFigures& corner, Language language = CurrentLanguage());

// A statement by the pattern of its kind: figures, {n} its name, {c} its corner, {a} that corner's AL.
template <class Kind>
std::string StatementText(const char* pattern, const analysis::Statement<Kind>& statement,
                          Language language = CurrentLanguage()) {
  return Fill(pattern, statement.figures,
              {{'n', statement.name ? statement.name : ""},
               {'c', statement.corner ? CornerText(*statement.corner, language) : std::string()},
               {'a', statement.corner ? CornerAlText(*statement.corner, language) : std::string()},
               {'m', statement.maker ? statement.maker : ""}});
}

}  // namespace quandel::texts
