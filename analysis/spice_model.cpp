#include "analysis/spice_model.h"

#include <charconv>
#include <cmath>

#include "analysis/copper.h"
#include "calc/inductor_design.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr double kOhmsPerMilliohm = 1e-3;
constexpr double kNanohenriesPerMicrohenry = 1000.0;
constexpr double kResistanceReferenceC = 20.0;
// Significant digits of the numbers in the file.
constexpr int kSpiceDigits = 8;

// A number as SPICE reads it ("2.2474633", "1e+09"), whatever the C locale.
std::string SpiceNumber(double value) {
  char buffer[64];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSpiceDigits);
  if (written.ec != std::errc()) return "0";
  return std::string(buffer, written.ptr);
}

// A figure for a comment, with its unit.
std::string Figure(double value, const char* unit) { return SpiceNumber(value) + " " + unit; }

// Comment text in plain ASCII on one line: every byte that is not printable ASCII becomes '?' (a UTF-8
// sequence becomes one '?'), so no name can end the comment or confuse a reader.
std::string AsciiLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c >= 0xC0 && c < 0xF8) {
      out += '?';
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    } else {
      out += '?';
    }
  }
  return out;
}

// Softplus s(x) = ln(1 + e^x) without overflow.
double Softplus(double x) { return (x + std::fabs(x)) / 2 + std::log1p(std::exp(-std::fabs(x))); }

const char* SpiceMaterialName(Material material) {
  return IsKnownMaterial(material) ? MaterialRow(material).spiceName : "unknown material";
}

// Where the resistor's core loss is from, in the file's comment.
std::string CoreLossSourceText(const SupplyEndResult& end) {
  if (!end.coreLoss) return "core loss model unknown";
  if (end.coreLoss->model == CoreLossModel::kFitted)
    return std::string("fitted to measurements: ") + kFittedLossSourceName + ", at " +
           Figure(end.coreLoss->modelTemperatureC.value_or(0), "degC");
  return "the material's loss table, not from measurements";
}

}  // namespace

SpiceChokeInput SpiceInputOf(const AnalysisInput& in, const AnalysisResult& r) {
  SpiceChokeInput s;
  s.inductanceUH = Positive(in.inductanceUH) ? in.inductanceUH
                                             : in.alNH * in.turns * in.turns / kNanohenriesPerMicrohenry;
  s.alNH = in.alNH;
  s.turns = in.turns;
  s.aeMm2 = in.aeMm2;
  s.leMm = in.leMm;
  s.hotTemperatureC = r.saturation.hotTemperatureC;
  s.saturationFluxT = r.saturation.saturationHotT;
  if (r.winding.resistance20Mohm && s.hotTemperatureC) {
    const double ohm = *r.winding.resistance20Mohm * kOhmsPerMilliohm *
                       (CopperResistivityOhmMm2PerM(*s.hotTemperatureC) /
                        CopperResistivityOhmMm2PerM(kResistanceReferenceC));
    if (Positive(ohm)) s.windingResistanceOhm = ohm;
  }
  // The resistor takes the core loss of the supply end with the larger flux swing (that end's own loss).
  const SupplyEndResult* widest = nullptr;
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax})
    if (end->operatingPoint && (!widest || end->operatingPoint->swingA > widest->operatingPoint->swingA)) widest = end;
  if (widest && Positive(widest->coreLossW) && widest->operatingPoint->periodUs > 0) {
    const OperatingPoint& p = *widest->operatingPoint;
    const double riseV = p.riseSlopeAPerUs * p.inductanceUH;
    const double fallV = p.fallSlopeAPerUs * p.inductanceUH;
    const double meanSquare = (riseV * riseV * p.riseTimeUs + fallV * fallV * p.fallTimeUs) / p.periodUs;
    const double rms = std::sqrt(meanSquare);
    if (Positive(rms)) {
      s.coreLossW = widest->coreLossW;
      s.coreVoltageRmsV = rms;
    }
  }

  std::string material = SpiceMaterialName(in.material);
  s.assumptions.push_back("The inductance does not change with temperature or frequency; AL is the calculation's at "
                          "the typed gap, without its tolerance.");
  if (s.saturationFluxT && s.hotTemperatureC) {
    std::string line = "Saturation at Bsat of " + material + " at " + Figure(*s.hotTemperatureC, "degC") + ", " +
                       Figure(*s.saturationFluxT, "T");
    if (r.saturation.hotExtrapolated) line += " (extrapolated beyond 100 degC)";
    if (!r.saturation.dataConfirmed) line += " (maker's figure not confirmed)";
    s.assumptions.push_back(line + "; the core is taken as air above it.");
  } else {
    s.assumptions.push_back("No Bsat data for " + material + ": the inductance is linear, the model never saturates.");
  }
  if (s.windingResistanceOhm)
    s.assumptions.push_back("The winding's DC resistance at " + Figure(*s.hotTemperatureC, "degC") +
                            "; its AC part (proximity and skin effect) is not modelled.");
  if (s.coreLossW)
    s.assumptions.push_back("The core-loss resistor gives the core loss at the design point only (the supply end "
                            "with the larger swing, " + Figure(widest->operatingPoint->vinV, "V") + "; " +
                            CoreLossSourceText(*widest) + ").");
  return s;
}

std::optional<SpiceChokeFigures> SpiceFiguresOf(const SpiceChokeInput& in, SpiceProblem& problem) {
  if (!Positive(in.inductanceUH) || !Positive(1 / in.inductanceUH) || !Positive(in.alNH) ||
      !(in.turns >= 1) || !std::isfinite(in.turns)) {
    problem = SpiceProblem::kNoInductance;
    return std::nullopt;
  }
  SpiceChokeFigures f;
  f.inductanceUH = in.inductanceUH;
  if (Positive(in.saturationFluxT) && Positive(in.aeMm2) && Positive(in.leMm)) {
    const double linkage = *in.saturationFluxT * in.turns * in.aeMm2;  // T mm2 = uWb: V us
    const double saturated = kMu0NanoHenryPerMm * in.turns * in.turns * in.aeMm2 / in.leMm / kNanohenriesPerMicrohenry;
    const double knee = kSpiceKneeShare * linkage;
    if (Positive(linkage) && Positive(knee) && Positive(saturated) && saturated < in.inductanceUH &&
        Positive(linkage / in.inductanceUH) && Positive(1 / saturated - 1 / in.inductanceUH)) {
      f.saturationLinkageVUs = linkage;
      f.saturationCurrentA = linkage / in.inductanceUH;
      f.saturatedInductanceUH = saturated;
      f.kneeWidthVUs = knee;
    }
  }
  if (Positive(in.windingResistanceOhm)) f.windingResistanceOhm = in.windingResistanceOhm;
  if (Positive(in.coreLossW) && Positive(in.coreVoltageRmsV)) {
    const double ohm = *in.coreVoltageRmsV * *in.coreVoltageRmsV / *in.coreLossW;
    if (Positive(ohm)) f.coreResistanceOhm = ohm;
  }
  return f;
}

double SpiceInductorCurrentA(const SpiceChokeFigures& f, double linkage) {
  double current = linkage / f.inductanceUH;
  if (f.saturationLinkageVUs && f.saturatedInductanceUH && f.kneeWidthVUs) {
    const double ls = *f.saturationLinkageVUs, w = *f.kneeWidthVUs;
    const double gain = 1 / *f.saturatedInductanceUH - 1 / f.inductanceUH;
    current += gain * (w * Softplus((linkage - ls) / w) - w * Softplus((-linkage - ls) / w));
  }
  return current;
}

std::optional<std::string> WriteSpiceModel(const SpiceChokeInput& in, SpiceProblem& problem) {
  const std::optional<SpiceChokeFigures> figures = SpiceFiguresOf(in, problem);
  if (!figures) return std::nullopt;
  const SpiceChokeFigures& f = *figures;
  std::string t;
  auto line = [&t](const std::string& text) { t += text + "\n"; };
  auto comment = [&line](const std::string& text) { line("* " + AsciiLine(text)); };

  comment("QUANDEL_CHOKE: the storage choke of a DC-DC converter as a two-pin subcircuit for ngspice and LTspice.");
  comment("Design: " + in.designName);
  if (!in.converter.empty()) comment("Converter: " + in.converter);
  comment("Written " + in.date + (in.writer.empty() ? std::string() : " by " + in.writer) + ".");
  comment("Choke: L = " + Figure(f.inductanceUH, "uH") + " (AL " + Figure(in.alNH, "nH") + " x N^2, N = " +
          SpiceNumber(in.turns) + "), Ae " + Figure(in.aeMm2, "mm2") + ", le " + Figure(in.leMm, "mm") + ".");
  if (f.saturationCurrentA) {
    comment("Saturation: Isat = Bsat N Ae / L = " + Figure(*f.saturationCurrentA, "A") + " at " +
            Figure(*in.hotTemperatureC, "degC") + "; above it the inductance falls to Lsat = mu0 N^2 Ae / le = " +
            Figure(*f.saturatedInductanceUH, "uH") + ".");
    comment("Flux law: two-slope saturation characteristic (Erickson & Maksimovic 2020, ch. 10) with its corner");
    comment("rounded by softplus s(x) = ln(1 + e^x) (Dugas et al. 2001) over w = " + Figure(*f.kneeWidthVUs, "V us") + ":");
    comment("  i(lambda) = lambda/L + (1/Lsat - 1/L) (w s((lambda - ls)/w) - w s((-lambda - ls)/w)),");
    comment("  lambda = flux linkage in V us = V(FLUX), ls = Bsat N Ae = " + Figure(*f.saturationLinkageVUs, "V us") +
            ", L and Lsat in uH.");
  } else {
    comment("Saturation: not modelled (no Bsat data, or no le): the inductance is linear, i = lambda / L.");
  }
  if (f.windingResistanceOhm)
    comment("RW: winding resistance " + Figure(*f.windingResistanceOhm, "ohm") + " (DC, " +
            Figure(*in.hotTemperatureC, "degC") + ").");
  else
    comment("RW: winding resistance not known, left out.");
  if (f.coreResistanceOhm)
    comment("RCORE: core loss " + Figure(*in.coreLossW, "W") + " at the design point = Vrms^2 / RCORE, Vrms " +
            Figure(*in.coreVoltageRmsV, "V") + " across the inductance.");
  else
    comment("RCORE: core loss not known, left out.");
  for (const std::string& assumption : in.assumptions) comment("Assumed: " + assumption);
  comment("Pins: 1 and 2; a positive current flows into pin 1.");

  const std::string inner = f.windingResistanceOhm ? "3" : "1";
  line(".subckt QUANDEL_CHOKE 1 2");
  if (f.windingResistanceOhm) line("RW 1 3 " + SpiceNumber(*f.windingResistanceOhm));
  if (f.coreResistanceOhm) line("RCORE " + inner + " 2 " + SpiceNumber(*f.coreResistanceOhm));
  line("* flux linkage: V(FLUX) = integral of V(" + inner + ",2) dt in V us");
  line("GFLUX 0 FLUX " + inner + " 2 1");
  line("CFLUX FLUX 0 " + SpiceNumber(kSpiceIntegratorFarad));
  line("RFLUX FLUX 0 " + SpiceNumber(kSpiceIntegratorLeakOhm));
  std::string current = "V(FLUX)/" + SpiceNumber(f.inductanceUH);
  if (f.saturationLinkageVUs) {
    const std::string ls = SpiceNumber(*f.saturationLinkageVUs), w = SpiceNumber(*f.kneeWidthVUs);
    const std::string gain = SpiceNumber(1 / *f.saturatedInductanceUH - 1 / f.inductanceUH);
    // w s(y / w) = (y + |y|) / 2 + w ln(1 + exp(-|y| / w)), for y = lambda - ls and y = -lambda - ls.
    auto softplus = [&w](const std::string& y, const std::string& absY) {
      return "((" + y + ")+abs(" + absY + "))/2+" + w + "*ln(1+exp(-abs(" + absY + ")/" + w + "))";
    };
    current += "+" + gain + "*(" + softplus("V(FLUX)-" + ls, "V(FLUX)-" + ls) + "-(" +
               softplus("-V(FLUX)-" + ls, "V(FLUX)+" + ls) + "))";
  }
  line("BL " + inner + " 2 I=" + current);
  line(".ends QUANDEL_CHOKE");
  return t;
}

}  // namespace quandel::analysis
