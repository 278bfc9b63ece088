// Keys of the winding card's texts: the wire as a winder sees it and the bill of materials, shown in the
// analysis window's "Изготовление и калибровка" and in the design report (texts/winding_card.h builds the
// rows), placeholders as texts/pattern.h.
#pragma once

#include "texts/language.h"

namespace quandel::texts {

enum class CardText {
  // The wire as a winder sees it.
  kWireLabel,            // the IEC 60317 size and grade
  kWireValue,            // {n} size (mm), {0:0} grade
  kAwgLabel,
  kAwgValue,             // {n} gauge, {0:3} its diameter (mm)
  kStrandLengthLabel,    // {0:0} each lead (mm)
  kTurnsByLayerLabel,
  kTurnsNotLaidOut,      // no whole turn fits a layer
  kTurnsByLayerInLayers,  // layers row: {l} the turns of each layer
  // The bill of materials.
  kBillOfMaterials,
  kBomCore,
  kBomCoreUnnamed,       // {n} the material
  kBomCoreShape,         // {n} the standard shape, {m} the material
  kBomGap,
  kBomGapNone,
  kBomGapGrindOne,       // {0:3} gap, {1:3} depth (mm)
  kBomGapGrindBoth,      // {0:3} gap, {1:3} depth of each half (mm)
  kBomGapSpacer,         // {0:3} gap, {1:3} spacer (mm)
  kBomTargetAl,
  kBomTargetAlValue,     // {0:1} AL, {1:1} low, {2:1} high (nH)
  kBomBobbin,
  kBomBobbinNone,
  kBomWire,
  kBomWireValue,         // {n} size (mm), {0:0} grade, {a} AWG, {1:0} strands, {2:2} length of one (m)
  kBomTurns,
  kBomTurnsValue,        // {0:0} turns, {1:0} layers, {l} the turns of each layer
  kBomTurnsNotLaidOut,   // {0:0} turns
  kBomInsulation,
  kBomInsulationNeeded,      // {0:1} layer voltage, {1:0} allowed (V)
  kBomInsulationNotNeeded,   // {0:1} layer voltage, {1:0} allowed (V)
  kBomInsulationOneLayer,
  kBomInsulationRule,        // {0:0} grade, {1:0} breakdown (V), {2:0} safety factor
  kBomCheckInductance,
  kBomCheckInductanceValue,  // {0:2} L, {1:2} low, {2:2} high (uH), {3:2} test current (A)
  kBomCheckResistance,
  // The analysis window's field for the leads.
  kLeadLengthField,
};

inline constexpr int kCardTextCount = static_cast<int>(CardText::kLeadLengthField) + 1;

const char* Text(CardText key, Language language = CurrentLanguage());

}  // namespace quandel::texts
