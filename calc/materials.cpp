#include "calc/materials.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/cp1251.h"

namespace quandel {

namespace {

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

// Initial permeabilities and frequency caps as the makers' data sheets suggest for power use; the peak
// flux caps keep a margin below saturation at working temperature.
// Saturation flux density at 25 and 100 degC (H = 1200 A/m, 10 kHz):
//   N87   490 / 390 mT  TDK/EPCOS, "SIFERRIT material N87", data sheet, Sept 2017
//   N27   500 / 410 mT  TDK/EPCOS data as given in the PSMA / OpenMagnetics MAS materials data, 2026
//   PC40  510 / 390 mT  TDK PC40 figures as commonly quoted (H = 1194 A/m); not checked against TDK's
//                       PC40 material sheet here, so marked unconfirmed wherever it is shown
//   Russian ferrite: no figure.
// Rows in the table's order (see calc/materials.h); Material names the first four. Each row: token, display
// name, JSON key, SPICE name, maker, list position, initial permeability, frequency cap (kHz) and its field
// text, peak flux cap (T), cap message; loss table {table, row edges (kHz), flux cap (T)}; Bsat {known,
// 25 degC, 100 degC (T), confirmed, source}; sold in standard shapes; measured loss model.
const FerriteRow kRows[] = {
    {"Россия", "Россия", "russian", "Russian ferrite", "", 3, 2000, 200, "200", 0.15,
     "Расчет прерван.\nДля российских ферритов нежелательно брать частоту выше 200 kHz.\n"
     "Частота будет установлена 200 kHz.",
     {&kRussianLosses, 50.0, 120.0, 0.2}, {}, false, nullptr},
    {"N27", "N27", "N27", "N27", "TDK", 0, 2000, 300, "300", 0.2,
     "Расчет прерван.\nДля материала N27 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kRussianLosses, 50.0, 120.0, 0.3},
     {true, 0.500, 0.410, true, "TDK/EPCOS", "OpenMagnetics MAS, 2026"}, true, nullptr},
    {"N87", "N87", "N87", "N87", "TDK", 1, 2200, 300, "300", 0.2,
     "Расчет прерван.\nДля материала N87 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kN87Losses, 100.0, 200.0, 0.3},
     {true, 0.490, 0.390, true, "TDK/EPCOS, SIFERRIT N87, 2017"}, true, nullptr},
    {"PC40", "PC40", "PC40", "PC40", "TDK", 2, 2300, 300, "300", 0.2,
     "Расчет прерван.\nДля материала PC40 нельзя брать частоту выше 300 kHz.\n"
     "Частота будет установлена 300 kHz.",
     {&kPC40Losses, 100.0, 200.0, 0.3},
     {true, 0.510, 0.390, false, "TDK PC40"}, true, nullptr},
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

double LimitFluxAmplitude(Material material, double freqKHz, double targetPv) {
  return LimitFluxAmplitude(MaterialRow(material).lossTable, freqKHz, targetPv);
}

double LossDensity(Material material, double freqKHz, double bT) {
  return LossDensity(MaterialRow(material).lossTable, freqKHz, bT);
}

}  // namespace quandel
