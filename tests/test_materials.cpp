// The materials table: what every row must hold so that a new ferrite is one more row.
#include "calc/materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/design_sheet.h"
#include "calc/fitted_loss.h"
#include "calc/number_text.h"
#include "catalogue/catalogue_text.h"

namespace quandel {
namespace {

// A token found inside another would make every text naming the longer one name the shorter one too (and an
// empty token is found in every text): the materials' search orders would then decide which material a core
// is made of.
TEST(MaterialTable, NoTokenIsEmptyOrPartOfAnother) {
  for (const Material a : Materials()) {
    SCOPED_TRACE(MaterialRow(a).token);
    EXPECT_FALSE(MaterialName(a).empty());
    for (const Material b : Materials())
      if (a != b) {
        EXPECT_FALSE(MentionsMaterial(MaterialName(a), b)) << MaterialRow(b).token;
      }
  }
  // No material at all is named by no text.
  EXPECT_EQ(NamedMaterialRows(""), 0u);
  EXPECT_EQ(NamedMaterialRows("N88 PC4"), 0u);
  EXPECT_FALSE(MentionsMaterial("any text", Material::kUnknown));
}

// Every name a material is shown or written under is its own, and the list holds every row once.
TEST(MaterialTable, NamesAreUniqueAndTheListHoldsEveryRowOnce) {
  std::set<std::string> display, json, spice;
  std::set<int> positions;
  for (const Material m : Materials()) {
    const FerriteRow& row = MaterialRow(m);
    SCOPED_TRACE(row.token);
    EXPECT_TRUE(display.insert(row.displayName).second);
    EXPECT_TRUE(json.insert(row.jsonKey).second);
    EXPECT_TRUE(spice.insert(row.spiceName).second);
    EXPECT_NE(std::string(row.jsonKey), "unknown");
    EXPECT_TRUE(positions.insert(row.listPosition).second);
    EXPECT_EQ(MaterialAtListPosition(row.listPosition), m);
    EXPECT_EQ(MaterialNamed(MaterialName(m)), m);
  }
  EXPECT_EQ(positions.size(), static_cast<size_t>(MaterialCount()));
  EXPECT_EQ(*positions.begin(), 0);
  EXPECT_EQ(*positions.rbegin(), MaterialCount() - 1);
  EXPECT_EQ(MaterialNamed("N8"), Material::kUnknown);
}

// Every row's figures can be calculated with: a loss model, caps that are numbers, Bsat figures in order.
TEST(MaterialTable, EveryRowCanBeCalculatedWith) {
  for (const Material m : Materials()) {
    const FerriteRow& row = MaterialRow(m);
    SCOPED_TRACE(row.token);
    EXPECT_TRUE(row.lossTable.table != nullptr || row.measuredLoss != nullptr);
    EXPECT_GT(row.initialPermeability, 1);
    EXPECT_GT(row.frequencyCapKHz, 0);
    std::string capText = row.frequencyCapText;
    EXPECT_EQ(ParseField(capText), row.frequencyCapKHz);
    EXPECT_GT(row.peakFluxCapT, 0);
    EXPECT_NE(std::string(row.capMessage).find(row.frequencyCapText), std::string::npos);
    const double limit = LimitFluxAmplitude(m, 100);
    EXPECT_TRUE(std::isfinite(limit) && limit > 0);
    EXPECT_TRUE(std::isfinite(LossDensity(m, 100, 0.1)));
    if (row.saturation.known) {
      EXPECT_GT(row.saturation.at100T, 0);
      EXPECT_LE(row.saturation.at100T, row.saturation.at25T);
      EXPECT_LT(row.saturation.at25T, 1);
      EXPECT_FALSE(std::string(row.saturation.source).empty());
      EXPECT_GT(row.saturation.at25T / 1.2, row.peakFluxCapT);  // the cap keeps clear of saturation
    }
  }
}

// The help page's material table has a line for every material.
TEST(MaterialTable, TheHelpPageListsEveryMaterial) {
  std::ifstream file(QUANDEL_SOURCE_DIR "/res/help/help_ru.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t section = page.find("<a name=\"materials\">");
  ASSERT_NE(section, std::string::npos);
  const std::string table = page.substr(section, page.find("</table>", section) - section);
  for (const Material m : Materials())
    EXPECT_NE(table.find(std::string("<tr><td>") + MaterialRow(m).displayName + "</td>"), std::string::npos)
        << MaterialRow(m).displayName;
}

// The two orders: a core's name takes the first material of the list it holds; the calculation applies every
// material its text names, in the table's order, the last one standing.
TEST(MaterialTable, ListOrderPicksTheCoreMaterialAndTableOrderTheCalculated) {
  EXPECT_EQ(MaterialForCoreName("E 20 PC40 N27"), "N27");
  EXPECT_EQ(MaterialForCoreName("E 20"), "N87");
  EXPECT_EQ(FirstListedMaterialIn("E 20"), Material::kUnknown);
  EXPECT_EQ(NamedMaterialRows("PC40 N27"), MaterialBit(Material::kN27) | MaterialBit(Material::kPC40));
}


// A row's measured model is its own material's, a row without a loss table has one, and its frequency cap keeps
// within the frequencies the model was measured at. The rows a core's name names only as its last word come
// after every other in the list, so that a name holding one of the others reads as it did.
TEST(MaterialTable, MeasuredRowsReadTheirOwnModelWithinItsRange) {
  int lastContained = -1, firstLastWord = MaterialCount();
  for (const Material m : Materials()) {
    const FerriteRow& row = MaterialRow(m);
    SCOPED_TRACE(row.token);
    if (row.measuredLoss != nullptr) {
      EXPECT_EQ(FindFittedLossModel(row.token), row.measuredLoss);
    }
    if (row.lossTable.table == nullptr) {
      ASSERT_NE(row.measuredLoss, nullptr);
      EXPECT_LE(row.frequencyCapKHz * 1000, row.measuredLoss->validity.maxFreqHz);
      EXPECT_EQ(LowestOfferedFreqKHz(m) * 1000, row.measuredLoss->validity.minFreqHz);
      EXPECT_FALSE(OffersFrequency(m, std::nextafter(LowestOfferedFreqKHz(m), 0.0)));
    } else {
      EXPECT_EQ(LowestOfferedFreqKHz(m), 0);
    }
    EXPECT_TRUE(OffersFrequency(m, row.frequencyCapKHz));
    EXPECT_FALSE(OffersFrequency(m, std::nextafter(row.frequencyCapKHz, 1e9)));
    if (row.coreNameRule == CoreNameRule::kContained) {
      lastContained = std::max(lastContained, row.listPosition);
    } else {
      firstLastWord = std::min(firstLastWord, row.listPosition);
    }
  }
  EXPECT_LT(lastContained, firstLastWord);
  // The seven measured ferrites are all offered.
  for (const char* token : {"N27", "N87", "3C90", "3C94", "3F4", "N30", "N49"}) {
    const Material m = MaterialNamed(token);
    ASSERT_NE(m, Material::kUnknown) << token;
    EXPECT_NE(MaterialRow(m).measuredLoss, nullptr) << token;
  }
  EXPECT_FALSE(OffersFrequency(Material::kUnknown, 100));
}

// The main window's flux limit and loss density for a ferrite without a loss table: its fitted model at
// 100 degC for a symmetric triangular flux of amplitude B (swing 2B, rising and falling half a period each),
// no DC bias. For that waveform the iGSE (calc/fitted_loss.h) comes to
//   Pv = k(T) f^alpha B^beta 2^(2 alpha) / ((2 pi)^(alpha - 1) * 2 sqrt(pi) Gamma((alpha + 1) / 2) / Gamma(alpha / 2 + 1)),
// k(T) = k exp(c1 (T - 25) + c2 (T - 25)^2); with alpha = 1 the fraction is 1 and Pv = k(T) f B^beta. The limit
// solves Pv = 300 mW/cm3 = 300000 W/m3 for B, capped at 0.3 T. Figures worked out from the fitted parameters
// of calc/fitted_loss_data.cpp:
//   3C94 below 125 kHz: k 128.867512, alpha 1, beta 2.25433733, c1 -0.00716671869, c2 0
//   N30:                k 0.00389944161, alpha 1.90393213, beta 2.19667954, c1 0.00740245064, c2 0
//   3F4 below 175 kHz:  k 2275.32108, alpha 1, beta 2.9625288, c1 -0.00993914893, c2 6.87122647e-05
//   3C90 from 125 kHz:  k 0.00298347082, alpha 1.96191836, beta 2.4138389, c1 -0.0163329541, c2 9.65969503e-05
TEST(MeasuredMaterial, MainWindowLimitAndLossFollowTheFittedModelAt100C) {
  struct Case {
    const char* material;
    double freqKHz;
    double limitT;     // at 300 mW/cm3
    double fluxT;      // an amplitude ...
    double lossMwCm3;  // ... and its loss density
  };
  const Case cases[] = {
      // 128.867512 * 1e5 * 0.1^2.25433733 * exp(-0.00716671869 * 75) / 1000 = 41.9152
      {"3C94", 100, 0.239419, 0.1, 41.9152},
      // 45 kHz is the lowest measured frequency; the limit there is above the 0.3 T cap
      {"3C94", 45, 0.3, 0.1, 41.9152 * 0.45},
      {"N30", 200, 0.0836305, 0.05, 96.9159},
      // below the measured range a frequency reads as the lowest measured one, 50.5 kHz
      {"3F4", 30, 0.151585, 0.2, 2275.32108 * 50500 * std::pow(0.2, 2.9625288) *
                                     std::exp(-0.00993914893 * 75 + 6.87122647e-05 * 75 * 75) / 1000},
      // 0.4 T lies beyond the measured fluxes: the model's power law carries on
      {"3C90", 300, 0.105241, 0.4, 7530.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.material) + " at " + std::to_string(c.freqKHz) + " kHz");
    const Material m = MaterialNamed(c.material);
    ASSERT_NE(m, Material::kUnknown);
    EXPECT_NEAR(LimitFluxAmplitude(m, c.freqKHz), c.limitT, 1e-6);
    EXPECT_NEAR(LossDensity(m, c.freqKHz, c.fluxT) / c.lossMwCm3, 1.0, 1e-5);
    EXPECT_EQ(LossDensity(m, c.freqKHz, -c.fluxT), LossDensity(m, c.freqKHz, c.fluxT));
    if (c.limitT < kMeasuredLimitFluxCapT) {
      EXPECT_NEAR(LossDensity(m, c.freqKHz, LimitFluxAmplitude(m, c.freqKHz)), kTargetLossDensity, 1e-9);
    }
  }
  const Material m3C94 = MaterialNamed("3C94");
  EXPECT_EQ(LossDensity(m3C94, 100, 0.0), 0.0);
  EXPECT_TRUE(std::isnan(LossDensity(m3C94, std::nan(""), 0.1)));
  EXPECT_TRUE(std::isnan(LimitFluxAmplitude(m3C94, std::nan(""))));
  EXPECT_TRUE(std::isfinite(LimitFluxAmplitude(m3C94, 1e308)));
  EXPECT_TRUE(std::isfinite(LossDensity(m3C94, 1e308, 0.1)));
}

// The main window with a measured ferrite chosen: the calculation takes the fitted model's limit and loss, the
// row's permeability and peak flux cap; the texts show them as for any material.
TEST(MeasuredMaterial, TheMainWindowCalculatesWithIt) {
  DesignSheet sheet;
  sheet.m_strAe = "90";
  sheet.m_strAn = "60";
  sheet.m_strLe = "48";
  sheet.m_strVe = "5";
  sheet.m_strMu = "2300";
  sheet.m_strMaterial = "3C94";
  DesignInputs in;
  const CalculationOutcome out = RunCalculation(sheet, &in);
  ASSERT_EQ(out.end, CalculationEnd::kCompleted);
  const DesignResults& r = out.results;
  EXPECT_EQ(in.materialRows, MaterialBit(MaterialNamed("3C94")));
  EXPECT_EQ(r.permeability, 2300);
  const double f = ParseField(sheet.m_strFreq);
  ASSERT_EQ(f, 100);
  EXPECT_NEAR(r.fluxAmplitudeLimitT, 0.239419, 1e-6);
  EXPECT_LE(r.fluxLimitT, 0.2);  // the peak flux cap
  // Loss density k(100 degC) f B^beta at the design's amplitude, times Ve.
  const double expected = 128.867512 * 1e5 * std::pow(r.fluxAmplitudeT, 2.25433733) * std::exp(-0.00716671869 * 75) / 1000;
  EXPECT_NEAR(r.lossDensity / expected, 1.0, 1e-9);
  ASSERT_TRUE(r.coreLossKnown);
  EXPECT_EQ(sheet.m_strCoreLoss, FormatFixed(r.lossDensity / 1000 * 5, 3));

  // Above the cap the calculation stops with the row's message, as for the four.
  sheet.m_strFreq = "600";
  const CalculationOutcome capped = RunCalculation(sheet, nullptr);
  EXPECT_EQ(capped.end, CalculationEnd::kFrequencyCapped);
  EXPECT_EQ(sheet.m_strFreq, "558");
}

}  // namespace
}  // namespace quandel
