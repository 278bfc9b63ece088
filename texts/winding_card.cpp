#include "texts/winding_card.h"

#include <cmath>

#include "analysis/decimal_text.h"
#include "analysis/figures.h"
#include "calc/materials.h"
#include "texts/analysis_texts.h"
#include "texts/card_texts.h"
#include "texts/pattern.h"

namespace quandel::texts {

namespace {

using analysis::FigureId;
using analysis::FormatDecimal;

// A figure of a listed part, "" when not known.
template <class Part>
std::string Cell(const Part& part, FigureId id) {
  const std::optional<double> value = analysis::FigureValue(part, id);
  return value ? analysis::FigureText(part, id) : std::string();
}

// A wire size as the tables print it: 0.63, 0.355, 1.5.
std::string SizeText(double mm) {
  const double hundredths = mm * 100;
  return FormatDecimal(mm, std::fabs(hundredths - std::round(hundredths)) < 1e-6 ? 2 : 3);
}

std::string MaterialText(analysis::Material material) {
  return IsKnownMaterial(material) ? MaterialRow(material).displayName : "";
}

}  // namespace

std::string TurnsByLayerText(const std::vector<int>& turnsByLayer) {
  std::string text;
  for (int turns : turnsByLayer) {
    if (!text.empty()) text += " + ";
    text += std::to_string(turns);
  }
  return text;
}

std::string AwgText(const std::optional<double>& gauge) {
  if (!gauge || !std::isfinite(*gauge) || std::fabs(*gauge) > 1000) return "";
  const int n = static_cast<int>(std::lround(*gauge));
  return n <= 0 ? std::to_string(1 - n) + "/0" : std::to_string(n);
}

std::vector<CardRow> WinderRows(const analysis::AnalysisResult& r, Language language) {
  const analysis::WindingResult& w = r.winding;
  std::vector<CardRow> rows;
  std::string wire;
  if (w.standardWireDiameterMm)
    wire = Fill(Text(CardText::kWireValue, language), {static_cast<double>(r.options.wireGrade)},
                {{'n', SizeText(*w.standardWireDiameterMm)}});
  rows.push_back({Text(CardText::kWireLabel, language), wire});
  std::string awg;
  if (w.wireAwg && w.wireAwgDiameterMm)
    awg = Fill(Text(CardText::kAwgValue, language), {*w.wireAwgDiameterMm}, {{'n', AwgText(w.wireAwg)}});
  rows.push_back({Text(CardText::kAwgLabel, language), awg});
  rows.push_back({Fill(Text(CardText::kStrandLengthLabel, language), {r.options.leadLengthMm}),
                  Cell(w, FigureId::kWireLength)});
  rows.push_back({FigureLabel(FigureId::kCopperMass, language), Cell(w, FigureId::kCopperMass)});
  std::string layers = TurnsByLayerText(w.turnsByLayer);
  const bool notLaidOut = layers.empty() && w.layers.has_value();
  if (notLaidOut) layers = Text(CardText::kTurnsNotLaidOut, language);
  rows.push_back({Text(CardText::kTurnsByLayerLabel, language), layers, notLaidOut});
  return rows;
}

std::vector<CardRow> BillOfMaterialsRows(const analysis::AnalysisResult& r, Language language) {
  const analysis::BillOfMaterials& bom = r.bom;
  const analysis::WindingResult& w = r.winding;
  std::vector<CardRow> rows;

  std::string core = bom.coreName;
  if (core.empty() && !bom.shapeName.empty())
    core = Fill(Text(CardText::kBomCoreShape, language), {},
                {{'n', bom.shapeName}, {'m', MaterialText(bom.material)}});
  else if (core.empty() && IsKnownMaterial(bom.material))
    core = Fill(Text(CardText::kBomCoreUnnamed, language), {}, {{'n', MaterialText(bom.material)}});
  rows.push_back({Text(CardText::kBomCore, language), core});

  std::string gap, targetAl;
  if (r.gapMaking) {
    const analysis::GapMakingResult& g = *r.gapMaking;
    if (!(g.totalGapMm > 0))
      gap = Text(CardText::kBomGapNone, language);
    else if (g.spacerThicknessMm)
      gap = Fill(Text(CardText::kBomGapSpacer, language), {g.totalGapMm, *g.spacerThicknessMm});
    else if (g.grindDepthPerHalfMm)
      gap = Fill(Text(g.groundHalves == 2 ? CardText::kBomGapGrindBoth : CardText::kBomGapGrindOne, language),
                 {g.totalGapMm, *g.grindDepthPerHalfMm});
    if (g.targetAlNH && g.targetAlLowNH && g.targetAlHighNH)
      targetAl = Fill(Text(CardText::kBomTargetAlValue, language), {*g.targetAlNH, *g.targetAlLowNH, *g.targetAlHighNH});
  }
  rows.push_back({Text(CardText::kBomGap, language), gap});
  rows.push_back({Text(CardText::kBomTargetAl, language), targetAl});

  std::string bobbin = bom.bobbinName;
  if (bobbin.empty() && w.layers) bobbin = Text(CardText::kBomBobbinNone, language);
  rows.push_back({Text(CardText::kBomBobbin, language), bobbin});

  std::string wire;
  if (w.standardWireDiameterMm && w.strands && w.wireLengthM) {
    const std::string awg = AwgText(w.wireAwg);
    wire = Fill(Text(CardText::kBomWireValue, language),
                {static_cast<double>(r.options.wireGrade), *w.strands, *w.wireLengthM},
                {{'n', SizeText(*w.standardWireDiameterMm)}, {'a', awg.empty() ? "\u2014" : awg}});
  }
  rows.push_back({Text(CardText::kBomWire, language), wire});

  std::string turns;
  bool notLaidOut = false;
  if (bom.turns && !w.turnsByLayer.empty()) {
    turns = Fill(Text(CardText::kBomTurnsValue, language), {*bom.turns, static_cast<double>(w.turnsByLayer.size())},
                 {{'l', TurnsByLayerText(w.turnsByLayer)}});
  } else if (bom.turns) {
    turns = Fill(Text(CardText::kBomTurnsNotLaidOut, language), {*bom.turns});
    notLaidOut = true;
  }
  rows.push_back({Text(CardText::kBomTurns, language), turns, notLaidOut});

  const analysis::LayerInsulation& li = bom.insulation;
  std::string insulation;
  if (li.singleLayer)
    insulation = Text(CardText::kBomInsulationOneLayer, language);
  else if (li.layerVoltageV && li.allowedV)
    insulation = Fill(Text(li.needed ? CardText::kBomInsulationNeeded : CardText::kBomInsulationNotNeeded, language),
                      {*li.layerVoltageV, *li.allowedV});
  rows.push_back({Text(CardText::kBomInsulation, language), insulation, li.needed});

  std::string inductance;
  if (bom.inductanceUH && bom.inductanceLowUH && bom.inductanceHighUH && bom.testCurrentA)
    inductance = Fill(Text(CardText::kBomCheckInductanceValue, language),
                      {*bom.inductanceUH, *bom.inductanceLowUH, *bom.inductanceHighUH, *bom.testCurrentA});
  rows.push_back({Text(CardText::kBomCheckInductance, language), inductance});
  rows.push_back({Text(CardText::kBomCheckResistance, language), Cell(bom, FigureId::kCheckResistance20)});
  return rows;
}

std::string InsulationRuleText(const analysis::AnalysisResult& r, Language language) {
  const analysis::LayerInsulation& li = r.bom.insulation;
  if (!li.breakdownV) return "";
  return Fill(Text(CardText::kBomInsulationRule, language),
              {*li.breakdownV, static_cast<double>(r.options.wireGrade), analysis::kLayerInsulationSafetyFactor});
}

}  // namespace quandel::texts
