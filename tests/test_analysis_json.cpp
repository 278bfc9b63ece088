// The analysis as quandel-calc's JSON: units in the keys, null for what is not known, never NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "analysis/figures.h"
#include "cli/analysis_json.h"
#include "texts/analysis_texts.h"
#include "tests/analysis_designs.h"

namespace quandel {
namespace {

using Json = nlohmann::ordered_json;

// Every number in the tree is finite; `numbers` counts them.
void ExpectFiniteNumbers(const Json& j, const std::string& path, int& numbers) {
  if (j.is_number_float()) {
    ++numbers;
    EXPECT_TRUE(std::isfinite(j.get<double>())) << path;
  } else if (j.is_number()) {
    ++numbers;
  } else if (j.is_object()) {
    for (const auto& [key, value] : j.items()) ExpectFiniteNumbers(value, path + "." + key, numbers);
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) ExpectFiniteNumbers(j[i], path + "[" + std::to_string(i) + "]", numbers);
  }
}

TEST(AnalysisJson, DefaultDesign) {
  const analysis::AnalysisResult r = analysis::Analyze(testing::DefaultDesignWithShape());
  const Json j = AnalysisToJson(r);
  // 0.2015 T against the loss-based 0.200 T: the flux limit fails.
  EXPECT_EQ(j["verdict"]["status"], "fail");
  EXPECT_EQ(j["verdict"]["limit"], "flux_limit");
  EXPECT_TRUE(j["verdict"]["reason"].is_null());
  EXPECT_EQ(j["verdict"]["text"], texts::VerdictText(r.verdict));
  EXPECT_EQ(j["models"]["thermal"], "Maniktala, 2012");
  EXPECT_EQ(j["models"]["ac_resistance"], "Dowell, 1966");
  EXPECT_EQ(j["options"]["ambient_c"], 40.0);
  EXPECT_EQ(j["winding"]["layers"], 2.0);
  EXPECT_EQ(j["winding"]["winding_resistance_20c_mohm"], *r.winding.resistance20Mohm);
  EXPECT_EQ(j["thermal_resistance_k_per_w"], *r.thermalResistanceKPerW);
  const Json& lo = j["vin_min"];
  EXPECT_EQ(lo["mode"], "ccm");
  EXPECT_EQ(lo["copper_loss_w"], *r.atVinMin.copperLossW);
  EXPECT_EQ(lo["copper_dc_loss_w"], *r.atVinMin.copperDcLossW);
  EXPECT_EQ(lo["copper_ac_loss_w"], *r.atVinMin.copperAcLossW);
  EXPECT_EQ(lo["temperature_rise_k"], *r.atVinMin.temperatureRiseK);
  EXPECT_EQ(lo["winding_resistance_mohm"], *r.atVinMin.windingResistanceMohm);
  EXPECT_EQ(lo["thermal_outcome"], "settled");
  ASSERT_EQ(lo["waveform"]["points"].size(), 3u);
  EXPECT_EQ(lo["waveform"]["points"][1]["current_a"], r.atVinMin.operatingPoint->peakA);
  EXPECT_EQ(lo["waveform"]["points"][1]["flux_t"], *r.atVinMin.waveform->points[1].fluxT);
  EXPECT_EQ(j["saturation"]["material"], "PC40");
  EXPECT_EQ(j["saturation"]["data_confirmed"], false);
  EXPECT_EQ(j["saturation"]["saturation_hot_t"], 0.39);
  const Json& worst = j["worst_case"];
  ASSERT_EQ(worst["corners"].size(), 12u);
  const std::size_t binding = worst["binding_corner"].get<std::size_t>();
  EXPECT_EQ(worst["binding_check"], "flux_limit");
  EXPECT_EQ(worst["binding_corner_name"], "Uвх мин. 10.8 В, AL +10 %, 100 °C");
  EXPECT_EQ(worst["corners"][binding]["binding"], true);
  EXPECT_EQ(worst["corners"][binding]["al"], "high");
  EXPECT_EQ(worst["corners"][binding]["supply"], "vin_min");
  EXPECT_EQ(worst["corners"][binding]["hot"], true);
  EXPECT_EQ(worst["corners"][6]["mode"], "dcm");  // Vin max, AL -10 %: 203.5 % would be needed in CCM
  EXPECT_EQ(worst["corners"][6]["valley_current_a"], 0.0);
  EXPECT_TRUE(j["notes"].is_array());
  int numbers = 0;
  ExpectFiniteNumbers(j, "analysis", numbers);
  EXPECT_GT(numbers, 200);
}

TEST(AnalysisJson, UnknownFiguresAreNull) {
  // Russian ferrite: no Bsat; no core loss: no temperature, copper at the maximum temperature.
  analysis::AnalysisInput in = testing::DefaultDesign();
  in.material = analysis::Material::kRussian;
  in.coreLossW = std::numeric_limits<double>::quiet_NaN();
  const Json j = AnalysisToJson(analysis::Analyze(in));
  EXPECT_TRUE(j["saturation"]["saturation_hot_t"].is_null());
  EXPECT_TRUE(j["saturation"]["saturation_25c_t"].is_null());
  EXPECT_EQ(j["saturation"]["note"], "Для материала «Россия» нет данных Bsat: проверка насыщения не выполнена.");
  EXPECT_TRUE(j["vin_min"]["temperature_c"].is_null());
  EXPECT_TRUE(j["vin_min"]["temperature_rise_k"].is_null());
  EXPECT_TRUE(j["vin_min"]["core_loss_w"].is_null());
  EXPECT_TRUE(j["vin_min"]["total_loss_w"].is_null());
  EXPECT_EQ(j["vin_min"]["copper_temperature_c"], 100.0);
  EXPECT_TRUE(j["vin_min"]["copper_loss_w"].is_number());
  for (const Json& corner : j["worst_case"]["corners"]) EXPECT_TRUE(corner["flux_to_saturation_ratio"].is_null());

  // Nothing known at all: the same keys, null numbers, and still a verdict.
  const Json empty = AnalysisToJson(analysis::Analyze(analysis::AnalysisInput()));
  EXPECT_TRUE(empty["vin_min"]["mode"].is_null());
  EXPECT_TRUE(empty["vin_min"]["peak_current_a"].is_null());
  EXPECT_TRUE(empty["vin_min"]["waveform"].is_null());
  EXPECT_TRUE(empty["winding"]["mean_turn_length_mm"].is_null());
  EXPECT_TRUE(empty["worst_case"]["binding_corner"].is_null());
  EXPECT_EQ(empty["verdict"]["status"], "unknown");
  EXPECT_EQ(empty["verdict"]["reason"], "no_operating_point");
  EXPECT_TRUE(empty["verdict"]["findings"].empty());
  for (const char* key : {"vin_min", "vin_max", "winding", "saturation", "worst_case", "notes"})
    EXPECT_TRUE(empty.contains(key)) << key;
  int numbers = 0;
  ExpectFiniteNumbers(empty, "analysis", numbers);
}

// Every finding: a check key, its status, a number or null for the figure and its limit, where it is, its text.
TEST(AnalysisJson, VerdictFindingsHaveTheirKeys) {
  analysis::AnalysisInput hot = testing::DefaultDesign();
  hot.wireDiameterMm = 0.05;  // no thermal equilibrium: a finding without a figure
  analysis::AnalysisOptions limited;
  limited.currentLimitA = 50;
  const struct {
    const char* name;
    analysis::AnalysisInput input;
    analysis::AnalysisOptions options;
  } kDesigns[] = {{"default", testing::DefaultDesignWithShape(), {}},
                  {"buck", testing::BuckDesign(), limited},
                  {"runaway", hot, {}}};
  const std::set<std::string> kStatuses = {"pass", "marginal", "fail"};
  for (const auto& d : kDesigns) {
    SCOPED_TRACE(d.name);
    const Json j = AnalysisToJson(analysis::Analyze(d.input, d.options));
    const Json& v = j["verdict"];
    EXPECT_TRUE(kStatuses.count(v["status"].get<std::string>()));
    ASSERT_TRUE(v["findings"].is_array());
    EXPECT_GE(v["findings"].size(), 6u);
    std::set<std::string> checks;
    for (const Json& f : v["findings"]) {
      for (const char* key : {"check", "status", "value", "limit", "where", "text"}) EXPECT_TRUE(f.contains(key)) << key;
      checks.insert(f["check"].get<std::string>());
      EXPECT_TRUE(kStatuses.count(f["status"].get<std::string>()));
      EXPECT_TRUE(f["value"].is_number() || f["value"].is_null());
      EXPECT_TRUE(f["limit"].is_number() || f["limit"].is_null());
      EXPECT_TRUE(f["where"].is_null() || f["where"].is_object());
      EXPECT_FALSE(f["text"].get<std::string>().empty());
    }
    // A check is reported once.
    EXPECT_EQ(checks.size(), v["findings"].size());
    int numbers = 0;
    ExpectFiniteNumbers(v, "verdict", numbers);
    EXPECT_GT(numbers, 0);
  }
}

TEST(AnalysisJson, DumpHasNoNaNForOddDesigns) {
  const double kOdd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1, 0, 1e308};
  for (double odd : kOdd) {
    SCOPED_TRACE(odd);
    analysis::AnalysisInput in = testing::DefaultDesign();
    in.inductanceUH = odd;
    in.ioutA = odd;
    in.atVinMax.dutyCycle = odd;
    const std::string text = AnalysisToJson(analysis::Analyze(in)).dump();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    const Json back = Json::parse(text);
    int numbers = 0;
    ExpectFiniteNumbers(back, "analysis", numbers);
  }
}

}  // namespace
}  // namespace quandel

namespace quandel {
namespace {

using Json = nlohmann::ordered_json;

TEST(AnalysisJson, WoundPartSections) {
  // Without a limit or a measurement: Isat still there, the limit and the calibration null.
  const Json plain = AnalysisToJson(analysis::Analyze(testing::DefaultDesign()));
  EXPECT_EQ(plain["options"]["gap_making"], "centre");
  EXPECT_TRUE(plain["options"]["current_limit_a"].is_null());
  EXPECT_TRUE(plain["options"]["measured_al_nh"].is_null());
  EXPECT_EQ(plain["gap_making"]["method"], "centre");
  EXPECT_EQ(plain["gap_making"]["grind_depth_per_half_mm"], 0.5);
  EXPECT_TRUE(plain["gap_making"]["spacer_thickness_mm"].is_null());
  EXPECT_EQ(plain["gap_making"]["target_al_nh"], 249.7);
  EXPECT_TRUE(plain["current_limit"]["limit_a"].is_null());
  EXPECT_TRUE(plain["current_limit"]["margin"].is_null());
  EXPECT_TRUE(plain["current_limit"]["saturation_current_hot_a"].is_number());
  EXPECT_EQ(plain["current_limit"]["required_margin"], 1.2);
  EXPECT_TRUE(plain["calibration"].is_null());
  EXPECT_EQ(plain["winding"]["turns_per_layer"], 19.0 / 9);
  EXPECT_EQ(plain["winding"]["strands"], 9.0);
  EXPECT_EQ(plain["winding"]["window_from_bobbin"], false);

  analysis::AnalysisOptions options;
  options.gapMaking = analysis::GapMaking::kSpacer;
  options.currentLimitA = 50;
  options.measuredInductanceUH = 25;
  options.measuredTurns = 10;
  const analysis::AnalysisResult r = analysis::Analyze(testing::DefaultDesign(), options);
  const Json j = AnalysisToJson(r);
  EXPECT_EQ(j["options"]["gap_making"], "spacer");
  EXPECT_EQ(j["options"]["current_limit_a"], 50.0);
  EXPECT_EQ(j["options"]["measured_inductance_uh"], 25.0);
  EXPECT_EQ(j["options"]["measured_turns"], 10.0);
  EXPECT_EQ(j["gap_making"]["spacer_thickness_mm"], 0.25);
  EXPECT_EQ(j["gap_making"]["model_assumes_centre_leg_gap"], true);
  EXPECT_EQ(j["current_limit"]["limit_a"], 50.0);
  EXPECT_EQ(j["current_limit"]["margin"], *r.currentLimit.margin);
  EXPECT_EQ(j["current_limit"]["saturates_at_limit"], true);
  EXPECT_EQ(j["verdict"]["status"], "fail");
  bool currentLimitFails = false;
  for (const Json& f : j["verdict"]["findings"])
    if (f["check"] == "current_limit") currentLimitFails = f["status"] == "fail" && f["value"] == 50.0;
  EXPECT_TRUE(currentLimitFails);
  const Json& c = j["calibration"];
  EXPECT_EQ(c["measurement"], "inductance_and_turns");
  EXPECT_EQ(c["measured_al_nh"], *r.calibration->measuredAlNH);
  EXPECT_EQ(c["gap_solution"], "solved");
  EXPECT_EQ(c["effective_gap_mm"], *r.calibration->effectiveGapMm);
  EXPECT_EQ(c["winding"]["turns"], 3.0);
  EXPECT_EQ(c["winding"]["peak_flux_supply"], "vin_min");
  ASSERT_EQ(c["corners"].size(), 3u);
  EXPECT_EQ(c["corners"][0]["al"], "low");
  EXPECT_EQ(c["corners"][0]["turns"], 4.0);
  EXPECT_EQ(c["tolerance_winding"]["turns"], 4.0);

  // A measurement the model cannot explain: the gap is null, the reason named.
  options = analysis::AnalysisOptions();
  options.measuredAlNH = 6000;
  const Json above = AnalysisToJson(analysis::Analyze(testing::DefaultDesign(), options));
  EXPECT_EQ(above["calibration"]["gap_solution"], "above_ungapped");
  EXPECT_TRUE(above["calibration"]["effective_gap_mm"].is_null());
  EXPECT_TRUE(above["calibration"]["ungapped_al_nh"].is_number());
}

// Each figure of `part`'s list that the JSON lists sits in `object` under its own key with its value (null
// when not known), and no two figures of the list share a key.
template <class Part>
void ExpectFiguresUnderTheirKeys(const Json& object, const Part& part, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(object.is_object());
  std::set<std::string> keys;
  for (const analysis::Figure<Part>& figure : analysis::FiguresOf<Part>()) {
    EXPECT_TRUE(keys.insert(figure.key).second) << figure.key << " twice";
    if (!figure.inJson) continue;
    ASSERT_TRUE(object.contains(figure.key)) << figure.key;
    const std::optional<double> value = figure.value.Of(part);
    if (value)
      EXPECT_EQ(object[figure.key].template get<double>(), *value) << figure.key;
    else
      EXPECT_TRUE(object[figure.key].is_null()) << figure.key;
  }
}

TEST(AnalysisJson, EveryListedFigureUnderItsKey) {
  analysis::AnalysisOptions measured;
  measured.gapMaking = analysis::GapMaking::kSpacer;
  measured.currentLimitA = 50;
  measured.measuredInductanceUH = 25;
  measured.measuredTurns = 10;
  for (const auto& [in, options] : {std::pair{testing::DefaultDesign(), measured},
                                    std::pair{testing::BuckDesign(), analysis::AnalysisOptions()}}) {
    const analysis::AnalysisResult r = analysis::Analyze(in, options);
    const Json j = AnalysisToJson(r);
    ExpectFiguresUnderTheirKeys(j, r, "result");
    ExpectFiguresUnderTheirKeys(j["winding"], r.winding, "winding");
    ExpectFiguresUnderTheirKeys(j["saturation"], r.saturation, "saturation");
    ExpectFiguresUnderTheirKeys(j["current_limit"], r.currentLimit, "current limit");
    ASSERT_TRUE(r.gapMaking);
    ExpectFiguresUnderTheirKeys(j["gap_making"], *r.gapMaking, "gap making");
    for (const auto& [end, key] : {std::pair{&r.atVinMin, "vin_min"}, std::pair{&r.atVinMax, "vin_max"}}) {
      ASSERT_TRUE(end->operatingPoint);
      ExpectFiguresUnderTheirKeys(j[key], *end->operatingPoint, key);
    }
    ASSERT_EQ(j["worst_case"]["corners"].size(), r.worstCase.cells.size());
    for (std::size_t i = 0; i < r.worstCase.cells.size(); ++i)
      ExpectFiguresUnderTheirKeys(j["worst_case"]["corners"][i], r.worstCase.cells[i], "corner");
    if (!options.measuredTurns) continue;
    ASSERT_TRUE(r.calibration && r.calibration->winding && r.calibration->toleranceWinding);
    const analysis::CalibrationResult& c = *r.calibration;
    ExpectFiguresUnderTheirKeys(j["calibration"], c, "calibration");
    ExpectFiguresUnderTheirKeys(j["calibration"]["winding"], *c.winding, "calibrated winding");
    ExpectFiguresUnderTheirKeys(j["calibration"]["tolerance_winding"], *c.toleranceWinding, "tolerance winding");
    ASSERT_EQ(j["calibration"]["corners"].size(), c.corners.size());
    for (std::size_t i = 0; i < c.corners.size(); ++i)
      ExpectFiguresUnderTheirKeys(j["calibration"]["corners"][i], c.corners[i], "calibration corner");
  }
}


}  // namespace
}  // namespace quandel
