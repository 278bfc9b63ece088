#include "calc/loss_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/materials.h"
#include "calc/number_text.h"

namespace quandel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Material kAllMaterials[] = {Material::kRussian, Material::kN27, Material::kN87, Material::kPC40};

const char* NameOf(Material material) {
  switch (material) {
    case Material::kRussian: return "Russia";
    case Material::kN27: return "N27";
    case Material::kN87: return "N87";
    case Material::kPC40: return "PC40";
    default: break;
  }
  return "?";
}

// Limit mode at the frequencies 25, 40, 50, 100, 150, 200 and 300 kHz, to four decimals.
// The domestic material is capped at 0.2 T (0.2857 and 0.2112 T before the cap at 25 and
// 40 kHz); the others at 0.3 T.
TEST(LossModel, LimitFluxAmplitudeByMaterialAndFrequency) {
  constexpr double kFreqsKHz[] = {25, 40, 50, 100, 150, 200, 300};
  struct Row {
    Material material;
    double fluxT[7];
  };
  const Row rows[] = {
      {Material::kRussian, {0.2, 0.2, 0.1855, 0.1236, 0.0970, 0.0836, 0.0645}},
      {Material::kN27, {0.2857, 0.2112, 0.1855, 0.1236, 0.0970, 0.0836, 0.0645}},
      {Material::kN87, {0.3, 0.2634, 0.2330, 0.1596, 0.1312, 0.1161, 0.0816}},
      {Material::kPC40, {0.3, 0.2838, 0.2580, 0.1772, 0.1390, 0.1169, 0.0881}},
  };
  for (const Row& row : rows) {
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(testing::Message() << NameOf(row.material) << " at " << kFreqsKHz[k] << " kHz");
      EXPECT_NEAR(LimitFluxAmplitude(row.material, kFreqsKHz[k]), row.fluxT[k], 5e-5);
    }
  }
}

// N87 at 100 kHz: Q = 2, r = 1, L1 = 93.97, L2 = 525.6, beta = log2(525.6 / 93.97);
// a target equal to the 0.1 T entry gives exactly the row's flux, and the default target
// gives 0.1 x (300 / 93.97)^(1 / beta).
TEST(LossModel, LimitFluxAmplitudeSolvesThePowerLawForTheTarget) {
  EXPECT_EQ(LimitFluxAmplitude(Material::kN87, 100.0, 93.97), 0.1);
  const double beta = std::log(525.6 / 93.97) / std::log(2.0);
  EXPECT_NEAR(LimitFluxAmplitude(Material::kN87, 100.0), 0.1 * std::pow(300.0 / 93.97, 1.0 / beta),
              1e-15);
  // Caps apply to any target.
  EXPECT_EQ(LimitFluxAmplitude(Material::kRussian, 100.0, 1e6), 0.2);
  EXPECT_EQ(LimitFluxAmplitude(Material::kPC40, 100.0, 1e6), 0.3);
}

// Where the limit found falls into the same pair of flux rows that loss mode picks for it,
// loss mode at that flux gives back the target density.
TEST(LossModel, LossModeAtTheLimitGivesTheTargetDensity) {
  struct Case {
    Material material;
    double freqKHz;
  };
  const Case cases[] = {
      {Material::kN27, 25},   {Material::kN27, 50},   {Material::kRussian, 150},
      {Material::kN87, 100},  {Material::kN87, 150},  {Material::kPC40, 40},
      {Material::kPC40, 120}, {Material::kN87, 330.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << NameOf(c.material) << " at " << c.freqKHz << " kHz");
    const double limitT = LimitFluxAmplitude(c.material, c.freqKHz);
    EXPECT_NEAR(LossDensity(c.material, c.freqKHz, limitT), kTargetLossDensity, 1e-9);
  }
}

// Loss mode with a core of 10 cm3: density in mW/cm3 and the loss power text in W.
TEST(LossModel, LossDensityAndLossPowerText) {
  struct Case {
    Material material;
    double freqKHz;
    double fluxT;
    double densityMwPerCm3;
    const char* lossText;
  };
  const Case cases[] = {
      {Material::kN87, 100, 0.1, 93.97, "0.940"},    // table entry
      {Material::kPC40, 100, 0.2, 407.4, "4.074"},   // table entry
      {Material::kN87, 100, 0.15, 257.24, "2.572"},  // 93.97 x 1.5^log2(525.6 / 93.97)
      {Material::kPC40, 150, 0.1, 129.97, "1.300"},  // 70.8 x 1.5^log2(200 / 70.8)
      // The 0.4 T row repeats the 0.2 T row at 200 kHz: flux exponent 0.
      {Material::kRussian, 200, 0.25, 2311.0, "23.110"},
      {Material::kRussian, 100, 0.0, 0.0, "0.000"},
      {Material::kN27, 50, 0.0, 0.0, "0.000"},
      {Material::kN87, 300, 0.0, 0.0, "0.000"},
      {Material::kPC40, 25, 0.0, 0.0, "0.000"},
      // Below 0.05 T the lowest pair of rows goes on: 16.48 x 0.5^log2(93.97 / 16.48)
      // = 16.48^2 / 93.97.
      {Material::kN87, 100, 0.025, 16.48 * 16.48 / 93.97, "0.029"},
  };
  constexpr double kCoreVolumeCm3 = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << NameOf(c.material) << " at " << c.freqKHz << " kHz, "
                                    << c.fluxT << " T");
    const double density = LossDensity(c.material, c.freqKHz, c.fluxT);
    EXPECT_NEAR(density, c.densityMwPerCm3, 0.005);
    const double lossW = density / 1000 * kCoreVolumeCm3;
    EXPECT_EQ(FormatFixed(lossW, 3), c.lossText);
  }
}

// Every point of the grid reads back its table entry: a frequency on a column and a flux on a
// row fall into the band that begins there (exactly, r = 1), and the top column and row are
// reached by the power law of the top pair.
TEST(LossModel, LossDensityOnTheGridGivesTheTableEntries) {
  constexpr double kColumnsKHz[] = {25, 50, 100, 200, 400};
  constexpr double kRowsT[] = {0.05, 0.1, 0.2, 0.4};
  using Table = double[4][5];
  constexpr Table kRussia = {
      {5.66, 13.31, 33.15, 78, 266.4},
      {31.5, 74, 186.4, 480, 1360.8},
      {149.7, 356, 885, 2311, 8039.5},
      {578.2, 1408.8, 3540, 2311, 8039.5},
  };
  constexpr Table kN87 = {
      {2.2, 7.22, 16.48, 35, 143.8},
      {14, 40, 93.97, 205, 1001.5},
      {94.57, 213.44, 525.6, 1310, 4605.4},
      {405.5, 1000.1, 2700, 6730, 23658},
  };
  constexpr Table kPC40 = {
      {2.2, 5, 12.3, 33.1, 117.5},
      {12.9, 28.2, 70.8, 200, 700},
      {74.2, 158.5, 407.4, 1175, 4000},
      {436.5, 900, 2399, 7080, 22400},
  };
  struct Case {
    Material material;
    const Table* table;
  };
  const Case materials[] = {{Material::kRussian, &kRussia},
                                {Material::kN27, &kRussia},
                                {Material::kN87, &kN87},
                                {Material::kPC40, &kPC40}};
  for (const Case& m : materials) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(testing::Message() << NameOf(m.material) << " at " << kColumnsKHz[j]
                                        << " kHz, " << kRowsT[i] << " T");
        const double expected = (*m.table)[i][j];
        const double density = LossDensity(m.material, kColumnsKHz[j], kRowsT[i]);
        if (i < 3 && j < 4) {
          EXPECT_EQ(density, expected);
        } else {
          EXPECT_NEAR(density, expected, expected * 1e-12);
        }
      }
    }
  }
}

// Frequencies below the table, and frequency texts that read as 0, are taken as 25 kHz.
TEST(LossModel, FrequencyBelowTheTableIsTakenAs25kHz) {
  constexpr double kLowFreqsKHz[] = {24.999, 10, 0, -0.0, -5, -kInf};
  for (Material material : kAllMaterials) {
    for (double f : kLowFreqsKHz) {
      SCOPED_TRACE(testing::Message() << NameOf(material) << " at " << f << " kHz");
      EXPECT_EQ(LimitFluxAmplitude(material, f), LimitFluxAmplitude(material, 25.0));
      EXPECT_EQ(LossDensity(material, f, 0.13), LossDensity(material, 25.0, 0.13));
    }
  }
}

// Beyond 400 kHz and 0.4 T the top pair of columns / rows is extended by its own power law:
// finite, continuous at the table's edge and growing with frequency and flux.
TEST(LossModel, ExtrapolationBeyondTheTableIsFiniteAndIncreasing) {
  for (Material material : kAllMaterials) {
    SCOPED_TRACE(NameOf(material));
    const double at300 = LossDensity(material, 300, 0.1);
    const double at400 = LossDensity(material, 400, 0.1);
    const double at500 = LossDensity(material, 500, 0.1);
    const double justBelow400 = LossDensity(material, std::nextafter(400.0, 0.0), 0.1);
    EXPECT_TRUE(std::isfinite(at500));
    EXPECT_LT(at300, at400);
    EXPECT_LT(at400, at500);
    EXPECT_NEAR(justBelow400, at400, at400 * 1e-9);

    const double limit400 = LimitFluxAmplitude(material, 400);
    const double limit500 = LimitFluxAmplitude(material, 500);
    EXPECT_TRUE(std::isfinite(limit500));
    EXPECT_GT(limit500, 0.0);
    EXPECT_GT(LimitFluxAmplitude(material, 300), limit400);
    EXPECT_GT(limit400, limit500);
  }
  // Flux: N87 at 100 kHz rises through 0.4 T (2700 mW/cm3) on the 0.2-0.4 T power law.
  const double at03 = LossDensity(Material::kN87, 100, 0.3);
  const double at04 = LossDensity(Material::kN87, 100, 0.4);
  const double at06 = LossDensity(Material::kN87, 100, 0.6);
  const double justBelow04 = LossDensity(Material::kN87, 100, std::nextafter(0.4, 0.0));
  EXPECT_LT(at03, at04);
  EXPECT_LT(at04, at06);
  EXPECT_TRUE(std::isfinite(at06));
  EXPECT_NEAR(justBelow04, at04, at04 * 1e-9);
  // 2700 x 1.5^log2(2700 / 525.6)
  EXPECT_NEAR(at06, 2700 * std::pow(1.5, std::log(2700 / 525.6) / std::log(2.0)), 1e-9);
  // Domestic material at 200 kHz: the top rows are equal, so the density stays 2311.
  EXPECT_EQ(LossDensity(Material::kRussian, 200, 0.6), 2311.0);
}

TEST(LossModel, NegativeFluxGivesTheLossOfItsMagnitude) {
  constexpr double kFluxesT[] = {0.01, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.7};
  for (Material material : kAllMaterials) {
    for (double b : kFluxesT) {
      SCOPED_TRACE(testing::Message() << NameOf(material) << " at " << b << " T");
      EXPECT_EQ(LossDensity(material, 120, -b), LossDensity(material, 120, b));
      EXPECT_GT(LossDensity(material, 120, -b), 0.0);
    }
    EXPECT_EQ(LossDensity(material, 120, -0.0), 0.0);
  }
}

TEST(LossModel, NonFiniteInputsDoNotCrash) {
  for (Material material : kAllMaterials) {
    SCOPED_TRACE(NameOf(material));
    EXPECT_TRUE(std::isnan(LimitFluxAmplitude(material, kNaN)));
    EXPECT_TRUE(std::isnan(LossDensity(material, kNaN, 0.1)));
    EXPECT_TRUE(std::isnan(LossDensity(material, 100, kNaN)));
    EXPECT_TRUE(std::isnan(LossDensity(material, kNaN, 0.0)));
    // Infinite or extreme inputs: any value, but no undefined behaviour.
    (void)LimitFluxAmplitude(material, kInf);
    (void)LimitFluxAmplitude(material, 1e308);
    (void)LimitFluxAmplitude(material, 100, kInf);
    (void)LimitFluxAmplitude(material, 100, 0.0);
    (void)LimitFluxAmplitude(material, 100, -1.0);
    (void)LossDensity(material, kInf, 0.1);
    (void)LossDensity(material, 1e308, 1e308);
    EXPECT_EQ(LossDensity(material, 100, kInf), LossDensity(material, 100, -kInf));
    // A denormal flux is on the lowest power law: tiny but not negative.
    const double tiny = LossDensity(material, 100, std::numeric_limits<double>::denorm_min());
    EXPECT_GE(tiny, 0.0);
    EXPECT_LT(tiny, 1e-300);
  }
}

}  // namespace
}  // namespace quandel
