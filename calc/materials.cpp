#include "calc/materials.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calc/fitted_loss.h"
#include "platform/cp1251.h"

namespace quandel {

namespace {

constexpr double kHertzPerKilohertz = 1000.0;

// Makers' loss curves read at the table's points. The 0.4 T row of the domestic material (and N27,
// which shares its table) repeats the 0.2 T values at 200 and 400 kHz.
constexpr LossTable kRussianLosses = {
    {5.66, 13.31, 33.15, 78, 266.4},
    {31.5, 74, 186.4, 480, 1360.8},
    {149.7, 356, 885, 2311, 8039.5},
    {578.2, 1408.8, 3540, 2311, 8039.5},
};
constexpr LossTable kN87Losses = {
    {2.2, 7.22, 16.48, 35, 143.8},
    {14, 40, 93.97, 205, 1001.5},
    {94.57, 213.44, 525.6, 1310, 4605.4},
    {405.5, 1000.1, 2700, 6730, 23658},
};
constexpr LossTable kPC40Losses = {
    {2.2, 5, 12.3, 33.1, 117.5},
    {12.9, 28.2, 70.8, 200, 700},
    {74.2, 158.5, 407.4, 1175, 4000},
    {436.5, 900, 2399, 7080, 22400},
};

// Where the five measured ferrites' Bsat figures were read.
constexpr const char* kMakersFiguresVia = "the makers' figures listed with the MagNet samples";

// Initial permeabilities and frequency caps as the makers' data sheets suggest for power use; the peak
// flux caps keep a margin below saturation at working temperature.
// Saturation flux density at 25 and 100 degC (H = 1200 A/m, 10 kHz):
//   N87   490 / 390 mT  TDK/EPCOS, "SIFERRIT material N87", data sheet, Sept 2017
//   N27   500 / 410 mT  TDK/EPCOS data as given in the PSMA / OpenMagnetics MAS materials data, 2026
//   PC40  510 / 390 mT  TDK PC40 figures as commonly quoted (H = 1194 A/m); not checked against TDK's
//                       PC40 material sheet here, so marked unconfirmed wherever it is shown
//   Russian ferrite: no figure.
//   3C90  470 / 380 mT  Ferroxcube 3C90 material sheet, as listed with the MagNet samples (res/magnet);
//   3C94  470 / 380 mT  Ferroxcube 3C94, likewise
//   3F4   410 / 350 mT  Ferroxcube 3F4, likewise
//   N30   420 / 230 mT  TDK N30, likewise
//   N49   490 / 400 mT  TDK N49, likewise
//   The five were not checked against the makers' current sheets here, so they are marked unconfirmed.
// The measured ferrites after the four (3C90 to N49) have no loss table: the main window reads their fitted
// models (calc/fitted_loss.h). Their frequency cap is the highest frequency their model was measured at, and
// below the lowest one they are not offered by the adviser (OffersFrequency). Their peak flux cap is the
// described 0.2 T where Bsat at 100 degC is 0.35 to 0.40 T like the four's; N30, at 0.23 T, gets 0.12 T, about
// half of it as 0.2 T is of the others'. N30 is a broadband ferrite rather than a power one; it is offered all
// the same, its Bsat keeping the adviser's saturation check strict.
// Rows in the table's order (see calc/materials.h); Material names the first four. Each row: token, display
// name, JSON key, SPICE name, maker, list position, initial permeability, frequency cap (kHz) and its field
// text, peak flux cap (T), cap message; loss table {table, row edges (kHz), flux cap (T)}; Bsat {known,
// 25 degC, 100 degC (T), confirmed, source, via}; sold in standard shapes; measured loss model (the order of
// calc/fitted_loss_data.cpp: N87, N27, N49, N30, 3C90, 3C94, 3F4); how a core's name names it.
const FerriteRow kRows[] = {
    {"Россия", "Россия", "russian", "Russian ferrite", "", 3, 2000, 200, "200", 0.15,
     "Расчет прерван.\nДля российских ферритов нежелательно брать частоту выше 200 kHz.\n"
     "Частота будет установлена 200 kHz.",
     {&kRussianLosses, 50.0, 120.0, 0.2}, {}, false, nullptr, CoreNameRule::kContained},
    {"N27", "N27", "N27", "N27", "TDK", 0, 2000, 300, "300", 0.2,
     "Расчет прерван.\nДля материала N27 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kRussianLosses, 50.0, 120.0, 0.3},
     {true, 0.500, 0.410, true, "TDK/EPCOS", "OpenMagnetics MAS, 2026"}, true, &kFittedLossModels[1],
     CoreNameRule::kContained},
    {"N87", "N87", "N87", "N87", "TDK", 1, 2200, 300, "300", 0.2,
     "Расчет прерван.\nДля материала N87 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kN87Losses, 100.0, 200.0, 0.3},
     {true, 0.490, 0.390, true, "TDK/EPCOS, SIFERRIT N87, 2017"}, true, &kFittedLossModels[0],
     CoreNameRule::kContained},
    {"PC40", "PC40", "PC40", "PC40", "TDK", 2, 2300, 300, "300", 0.2,
     "Расчет прерван.\nДля материала PC40 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kPC40Losses, 100.0, 200.0, 0.3},
     {true, 0.510, 0.390, false, "TDK PC40"}, true, nullptr, CoreNameRule::kContained},
    {"3C90", "3C90", "3C90", "3C90", "Ferroxcube", 4, 2300, 558, "558", 0.2,
     "Расчет прерван.\nДля материала 3C90 нельзя брать частоту выше 558 kHz.\n"
     "Частота будет установлена 558 kHz.",
     {nullptr, 0, 0, kMeasuredLimitFluxCapT},
     {true, 0.470, 0.380, false, "Ferroxcube 3C90", kMakersFiguresVia}, true, &kFittedLossModels[4],
     CoreNameRule::kLastWord},
    {"3C94", "3C94", "3C94", "3C94", "Ferroxcube", 5, 2300, 558, "558", 0.2,
     "Расчет прерван.\nДля материала 3C94 нельзя брать частоту выше 558 kHz.\n"
     "Частота будет установлена 558 kHz.",
     {nullptr, 0, 0, kMeasuredLimitFluxCapT},
     {true, 0.470, 0.380, false, "Ferroxcube 3C94", kMakersFiguresVia}, true, &kFittedLossModels[5],
     CoreNameRule::kLastWord},
    {"3F4", "3F4", "3F4", "3F4", "Ferroxcube", 6, 900, 625, "625", 0.2,
     "Расчет прерван.\nДля материала 3F4 нельзя брать частоту выше 625 kHz.\n"
     "Частота будет установлена 625 kHz.",
     {nullptr, 0, 0, kMeasuredLimitFluxCapT},
     {true, 0.410, 0.350, false, "Ferroxcube 3F4", kMakersFiguresVia}, true, &kFittedLossModels[6],
     CoreNameRule::kLastWord},
    {"N30", "N30", "N30", "N30", "TDK", 7, 4300, 625, "625", 0.12,
     "Расчет прерван.\nДля материала N30 нельзя брать частоту выше 625 kHz.\n"
     "Частота будет установлена 625 kHz.",
     {nullptr, 0, 0, kMeasuredLimitFluxCapT},
     {true, 0.420, 0.230, false, "TDK N30", kMakersFiguresVia}, true, &kFittedLossModels[3],
     CoreNameRule::kLastWord},
    {"N49", "N49", "N49", "N49", "TDK", 8, 1500, 625, "625", 0.2,
     "Расчет прерван.\nДля материала N49 нельзя брать частоту выше 625 kHz.\n"
     "Частота будет установлена 625 kHz.",
     {nullptr, 0, 0, kMeasuredLimitFluxCapT},
     {true, 0.490, 0.400, false, "TDK N49", kMakersFiguresVia}, true, &kFittedLossModels[2],
     CoreNameRule::kLastWord},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));
static_assert(kRowCount <= 32, "a design's named materials are bits of an unsigned");

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> cp1251;
    for (const FerriteRow& row : kRows) cp1251.push_back(Cp1251(row.token));
    return cp1251;
  }();
  return names;
}

}  // namespace

int MaterialCount() { return kRowCount; }

const std::vector<Material>& Materials() {
  static const std::vector<Material> all = [] {
    std::vector<Material> materials;
    for (int row = 0; row < kRowCount; ++row) materials.push_back(MaterialAt(row));
    return materials;
  }();
  return all;
}

const std::vector<Material>& ListedMaterials() {
  static const std::vector<Material> listed = [] {
    std::vector<Material> materials;
    for (int position = 0; position < kRowCount; ++position)
      for (int row = 0; row < kRowCount; ++row)
        if (kRows[row].listPosition == position) materials.push_back(MaterialAt(row));
    return materials;
  }();
  return listed;
}

bool IsKnownMaterial(Material material) { return RowOf(material) >= 0 && RowOf(material) < kRowCount; }

const FerriteRow& MaterialRow(Material material) { return kRows[RowOf(material)]; }

Material MaterialAtListPosition(int position) {
  const std::vector<Material>& listed = ListedMaterials();
  return position >= 0 && position < static_cast<int>(listed.size()) ? listed[static_cast<size_t>(position)]
                                                                      : Material::kUnknown;
}

const std::string& MaterialName(Material material) {
  static const std::string kNone;
  return IsKnownMaterial(material) ? Names()[static_cast<size_t>(RowOf(material))] : kNone;
}

bool MentionsMaterial(std::string_view text, Material material) {
  return IsKnownMaterial(material) && text.find(MaterialName(material)) != std::string_view::npos;
}

Material MaterialNamed(std::string_view cp1251Name) {
  for (const Material material : Materials())
    if (MaterialName(material) == cp1251Name) return material;
  return Material::kUnknown;
}

Material FirstListedMaterialIn(std::string_view cp1251Text) {
  for (const Material material : ListedMaterials())
    if (MentionsMaterial(cp1251Text, material)) return material;
  return Material::kUnknown;
}

Material MaterialOfCoreName(std::string_view cp1251Name) {
  for (const Material material : ListedMaterials()) {
    const std::string& token = MaterialName(material);
    if (MaterialRow(material).coreNameRule == CoreNameRule::kContained) {
      if (MentionsMaterial(cp1251Name, material)) return material;
    } else if (cp1251Name.size() >= token.size() &&
               cp1251Name.compare(cp1251Name.size() - token.size(), token.size(), token) == 0 &&
               (cp1251Name.size() == token.size() || cp1251Name[cp1251Name.size() - token.size() - 1] == ' ')) {
      return material;
    }
  }
  return Material::kUnknown;
}

double LowestOfferedFreqKHz(Material material) {
  const FerriteRow& row = MaterialRow(material);
  if (row.lossTable.table != nullptr || row.measuredLoss == nullptr) return 0;
  return row.measuredLoss->validity.minFreqHz / kHertzPerKilohertz;
}

bool OffersFrequency(Material material, double freqKHz) {
  return IsKnownMaterial(material) && freqKHz >= LowestOfferedFreqKHz(material) &&
         freqKHz <= MaterialRow(material).frequencyCapKHz;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The measured model's loss density (mW/cm3) at one frequency as a power law in the flux amplitude B:
// pv(B) = pvAtReference * (B / referenceT)^beta. The model is exactly such a law at a fixed frequency and
// temperature; its exponent is read from the model at the two ends of its flux range.
struct MeasuredPowerLaw {
  double referenceT = 0;
  double pvAtReference = kNaN;
  double beta = kNaN;
};

MeasuredPowerLaw MeasuredLawAt(const FittedLossModel& model, double freqKHz) {
  const FittedLossValidity& v = model.validity;
  double freqHz = freqKHz * kHertzPerKilohertz;
  if (freqHz < v.minFreqHz) freqHz = v.minFreqHz;
  if (freqHz > v.maxFreqHz) freqHz = v.maxFreqHz;
  const auto pvAt = [&](double fluxT) {
    const std::optional<double> wattsPerM3 = FittedLossDensityTriangle(model, freqHz, fluxT, 0.5, 0.5, 0.0,
                                                                       kMainWindowCoreTemperatureC);
    return wattsPerM3 ? *wattsPerM3 / kWattsPerCubicMetrePerMilliwattPerCm3 : kNaN;
  };
  MeasuredPowerLaw law;
  law.referenceT = v.maxFluxAmplitudeT;
  law.pvAtReference = pvAt(v.maxFluxAmplitudeT);
  law.beta = std::log(law.pvAtReference / pvAt(v.minFluxAmplitudeT)) /
             std::log(v.maxFluxAmplitudeT / v.minFluxAmplitudeT);
  return law;
}

}  // namespace

double LimitFluxAmplitude(Material material, double freqKHz, double targetPv) {
  const FerriteRow& row = MaterialRow(material);
  if (row.lossTable.table != nullptr || row.measuredLoss == nullptr)
    return LimitFluxAmplitude(row.lossTable, freqKHz, targetPv);
  if (std::isnan(freqKHz)) return kNaN;
  const MeasuredPowerLaw law = MeasuredLawAt(*row.measuredLoss, freqKHz);
  const double b = law.referenceT * std::pow(targetPv / law.pvAtReference, 1.0 / law.beta);
  return b > row.lossTable.fluxCapT ? row.lossTable.fluxCapT : b;
}

double LossDensity(Material material, double freqKHz, double bT) {
  const FerriteRow& row = MaterialRow(material);
  if (row.lossTable.table != nullptr || row.measuredLoss == nullptr) return LossDensity(row.lossTable, freqKHz, bT);
  if (std::isnan(freqKHz) || std::isnan(bT)) return kNaN;
  const double flux = std::fabs(bT);
  if (flux == 0.0) return 0.0;
  const MeasuredPowerLaw law = MeasuredLawAt(*row.measuredLoss, freqKHz);
  return law.pvAtReference * std::pow(flux / law.referenceT, law.beta);
}

}  // namespace quandel
