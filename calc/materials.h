// The ferrites the program knows: one row each, holding everything the program knows of the material.
// A new ferrite is one more row in calc/materials.cpp (with its data: loss table or measured model,
// Bsat figures) and a line in the help page; every other part reads the table.
//
// A material is recognised in a text by a case-sensitive substring test for its token; in a core's name a
// later row (kLastWord) only as the name's last word, so that a name which never named a material before
// still takes N87. Two orders matter, and both are kept as the rows say:
//  - the table's order (the rows' order): a text naming several materials applies each of them in turn
//    to the calculation, so the last one named wins;
//  - the list order (listPosition): the material list's order, and the order in which a core's name is
//    searched for a material (the first one it contains wins).
// No token is empty or part of another (the table test checks it), so that a name holding one token
// never also names another by accident.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/loss_model.h"

namespace quandel {

// A ferrite of the table, by its row; kUnknown when a text names none. The first four rows are the
// materials the program has always known, named here because some parts single them out; later rows
// need no name of their own.
enum class Material : int { kUnknown = -1, kRussian = 0, kN27 = 1, kN87 = 2, kPC40 = 3 };

// The maker's saturation flux density at 25 and 100 degC (H about 1200 A/m, 10 kHz).
struct SaturationData {
  bool known = false;
  double at25T = 0;
  double at100T = 0;
  bool confirmed = false;   // checked against the maker's material sheet
  const char* source = "";  // the maker and the document, as cited (UTF-8)
  const char* via = "";     // the data set the figures were taken from, when not the maker's own
};

// A loss model fitted to measured losses (calc/fitted_loss.h).
struct FittedLossModel;

// How a core's name names the material: anywhere in it (the first four rows), or as its last word.
enum class CoreNameRule { kContained, kLastWord };

struct FerriteRow {
  const char* token;             // UTF-8; as code page 1251 it is what catalogue names, .sav files and the
                                 // material field hold ("Россия"); compare through MaterialName()
  const char* displayName;       // UTF-8, as the windows show the material
  const char* jsonKey;           // the material in JSON output
  const char* spiceName;         // ASCII, in the SPICE model's comments
  const char* maker;             // ASCII, "" when not known
  int listPosition;              // place in the material list (see above)
  double initialPermeability;    // of the ungapped ferrite
  double frequencyCapKHz;        // highest switching frequency accepted for the material
  const char* frequencyCapText;  // what the frequency field becomes when it is capped
  double peakFluxCapT;           // highest peak flux density a design may plan for
  const char* capMessage;        // UTF-8, shown when the frequency is capped
  TableLossModel lossTable;      // the main window's loss model; without a table the measured model serves
  SaturationData saturation;
  bool standardShapes;           // sold in the standard shapes the core adviser offers
  const FittedLossModel* measuredLoss;  // null: none
  CoreNameRule coreNameRule;
};

// How many rows the table has.
int MaterialCount();
// Every material, in the table's order.
const std::vector<Material>& Materials();
// Every material, in the list's order.
const std::vector<Material>& ListedMaterials();

constexpr int RowOf(Material material) { return static_cast<int>(material); }
constexpr Material MaterialAt(int row) { return static_cast<Material>(row); }
bool IsKnownMaterial(Material material);
// The material's bit in a set of materials (DesignInputs::materialRows; at most 32 rows).
constexpr unsigned MaterialBit(Material material) { return 1u << RowOf(material); }

// The row of a known material.
const FerriteRow& MaterialRow(Material material);
// The material at a place of the material list (0 .. MaterialCount() - 1); kUnknown beyond.
Material MaterialAtListPosition(int position);
// The material's token in code page 1251; "" for kUnknown.
const std::string& MaterialName(Material material);
// Whether the material's token occurs anywhere in `text` (code page 1251); false for kUnknown.
bool MentionsMaterial(std::string_view text, Material material);
// The material whose token is exactly `cp1251Name`; kUnknown for none.
Material MaterialNamed(std::string_view cp1251Name);
// The first material of the list whose token `cp1251Text` contains; kUnknown for none.
Material FirstListedMaterialIn(std::string_view cp1251Text);
// The material a core's name names: the first of the list that the name holds by its row's CoreNameRule;
// kUnknown for none.
Material MaterialOfCoreName(std::string_view cp1251Name);

// Whether the material is offered at `freqKHz`: up to its frequency cap, and for a material whose main-window
// loss comes from its measured model, from that model's lowest measured frequency.
bool OffersFrequency(Material material, double freqKHz);
// The lowest frequency (kHz) the material is offered at; 0 for a material with a loss table.
double LowestOfferedFreqKHz(Material material);

// The material's loss model in the main window's terms (mW/cm3, kHz, T; calc/loss_model.h). A material with
// a loss table reads it as calc/loss_model.h says. One without reads its measured model
// (kMainWindowCoreTemperatureC, a symmetric triangular flux: the choke's ripple at duty 0.5, no DC bias); a
// frequency outside the model's range is read as the range's nearer end (as the tables read anything below
// 25 kHz as 25 kHz) and a flux outside it by the model's power law in B; the limit is capped at
// kMeasuredLimitFluxCapT.
inline constexpr double kMainWindowCoreTemperatureC = 100.0;
inline constexpr double kMeasuredLimitFluxCapT = 0.3;
double LimitFluxAmplitude(Material material, double freqKHz, double targetPv = kTargetLossDensity);
double LossDensity(Material material, double freqKHz, double bT);

}  // namespace quandel
