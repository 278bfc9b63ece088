// Reading operating points from CSV (files/loss_points_csv.h) and quandel-calc --core-loss on them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>

#include "calc/fitted_loss.h"
#include "cli/core_loss_command.h"
#include "files/loss_points_csv.h"

namespace quandel {
namespace {

TEST(LossPointsCsv, ReadsAnyColumnOrderQuotesAndCrLf) {
  std::istringstream in(
      "Note,\"Temperature\",Flux_Density,Frequency,Duty_N,Duty_P,DC_Bias\r\n"
      "\"a, b\",90,0.1,100000,0.7,0.3,15\r\n"
      "\r\n"
      "\"say \"\"hi\"\"\",25, 0.05 ,+2e5,-1,-1,0\r\n");
  LossPointsCsvReader reader(in);
  ASSERT_TRUE(reader.ReadHeader());
  LossPointLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.lineNumber, 2u);
  ASSERT_TRUE(line.point);
  EXPECT_EQ(line.fields[0], "a, b");
  EXPECT_EQ(line.point->frequencyHz, 100000.0);
  EXPECT_EQ(line.point->fluxAmplitudeT, 0.1);
  EXPECT_EQ(line.point->temperatureC, 90.0);
  EXPECT_EQ(line.point->dcBiasAPerM, 15.0);
  EXPECT_EQ(line.point->risingFraction, 0.3);
  EXPECT_EQ(line.point->fallingFraction, 0.7);
  ASSERT_TRUE(reader.Next(line));  // the blank line 3 is skipped
  EXPECT_EQ(line.lineNumber, 4u);
  ASSERT_TRUE(line.point);
  EXPECT_EQ(line.fields[0], "say \"hi\"");
  EXPECT_EQ(line.point->frequencyHz, 2e5);
  EXPECT_TRUE(line.point->IsSine());
  EXPECT_FALSE(reader.Next(line));
}

TEST(LossPointsCsv, OptionalColumnsTakeTheirDefaults) {
  struct Case {
    const char* text;
    double dcBias, rising, falling;
  };
  const Case cases[] = {
      {"Frequency,Flux_Density,Temperature\n1e5,0.1,25\n", 0.0, -1.0, -1.0},                // a sine
      {"\xEF\xBB\xBF\"Frequency\",Flux_Density,Temperature\n1e5,0.1,25\n", 0.0, -1.0, -1.0},  // a spreadsheet's
      {"frequency,FLUX_DENSITY,temperature,duty_p\n1e5,0.1,25,0.25\n", 0.0, 0.25, 0.75},    // names in any case
      {"Frequency,Flux_Density,Temperature,Duty_N,DC_Bias\n1e5,0.1,25,0.4,\n", 0.0, 0.6, 0.4},
      {"Frequency,Flux_Density,Temperature,Duty_P,Duty_N\n1e5,0.1,25,0.3,0.4\n", 0.0, 0.3, 0.4},  // DCM
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    LossPointsCsvReader reader(in);
    ASSERT_TRUE(reader.ReadHeader());
    LossPointLine line;
    ASSERT_TRUE(reader.Next(line));
    ASSERT_TRUE(line.point);
    EXPECT_EQ(line.point->dcBiasAPerM, c.dcBias);
    EXPECT_NEAR(line.point->risingFraction, c.rising, 1e-15);
    EXPECT_NEAR(line.point->fallingFraction, c.falling, 1e-15);
  }
}

TEST(LossPointsCsv, RefusesBadLinesWithTheirLineNumbers) {
  struct Case {
    const char* line;
    LossPointProblem problem;
    const char* column;
  };
  const Case cases[] = {
      {"-1e5,0.1,0,0.5,0.5,25", LossPointProblem::kNegativeFrequency, "Frequency"},
      {"0,0.1,0,0.5,0.5,25", LossPointProblem::kZeroFrequency, "Frequency"},
      {"1e5,-0.1,0,0.5,0.5,25", LossPointProblem::kNegativeFlux, "Flux_Density"},
      {"1e5,0.1,0,0.5,0.5,-61", LossPointProblem::kTemperatureRange, "Temperature"},
      {"1e5,0.1,0,0.5,0.5,250.5", LossPointProblem::kTemperatureRange, "Temperature"},
      {"1e5,0.1,0,0.5,0.5,", LossPointProblem::kMissingValue, "Temperature"},
      {"1e5,nan,0,0.5,0.5,25", LossPointProblem::kNotANumber, "Flux_Density"},
      {"inf,0.1,0,0.5,0.5,25", LossPointProblem::kNotANumber, "Frequency"},
      {"0x10,0.1,0,0.5,0.5,25", LossPointProblem::kNotANumber, "Frequency"},
      {"1e999,0.1,0,0.5,0.5,25", LossPointProblem::kNotANumber, "Frequency"},
      {"1e5,0.1,0,0.5,0.5,25 C", LossPointProblem::kNotANumber, "Temperature"},
      {"1e5,0.1,0,0.7,0.5,25", LossPointProblem::kDutyRange, "Duty_P"},
      {"1e5,0.1,0,-1,0.5,25", LossPointProblem::kDutyRange, "Duty_P"},
      {"1e5,0.1,0,1.5,-0.5,25", LossPointProblem::kDutyRange, "Duty_P"},
      {"1e5,0.1,0,0.5,0.5", LossPointProblem::kFieldCount, ""},
      {"1e5,0.1,0,0.5,0.5,25,7", LossPointProblem::kFieldCount, ""},
      {"1e5,\"0.1,0,0.5,0.5,25", LossPointProblem::kUnclosedQuote, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string("Frequency,Flux_Density,DC_Bias,Duty_P,Duty_N,Temperature\n1e5,0.1,0,0.5,0.5,25\n") +
                          c.line + "\n1e5,0.1,0,0.5,0.5,25\n");
    LossPointsCsvReader reader(in);
    ASSERT_TRUE(reader.ReadHeader());
    LossPointLine line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_TRUE(line.point);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line.lineNumber, 3u);
    EXPECT_FALSE(line.point);
    EXPECT_EQ(line.problem, c.problem);
    EXPECT_EQ(line.column, c.column);
    ASSERT_TRUE(reader.Next(line));  // reading goes on after the bad line
    EXPECT_EQ(line.lineNumber, 4u);
    EXPECT_TRUE(line.point);
  }
}

TEST(LossPointsCsv, OverlongLineIsRefusedAndSkipped) {
  std::istringstream in("Frequency,Flux_Density,Temperature\n" + std::string(kMaxLossPointLineBytes + 10, '1') +
                        "\n1e5,0.1,25\n");
  LossPointsCsvReader reader(in);
  ASSERT_TRUE(reader.ReadHeader());
  LossPointLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.problem, LossPointProblem::kLineTooLong);
  EXPECT_EQ(line.lineNumber, 2u);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.lineNumber, 3u);
  EXPECT_TRUE(line.point);
}

TEST(LossPointsCsv, HeaderProblems) {
  struct Case {
    const char* text;
    LossPointHeaderProblem problem;
    const char* missing;
  };
  const Case cases[] = {
      {"", LossPointHeaderProblem::kEmptyFile, ""},
      {"\r\n\n", LossPointHeaderProblem::kEmptyFile, ""},
      {"Frequency,Flux_Density\n1e5,0.1\n", LossPointHeaderProblem::kMissingColumn, "Temperature"},
      {"Frequency,\"Flux_Density,Temperature\n", LossPointHeaderProblem::kMalformed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    LossPointsCsvReader reader(in);
    EXPECT_FALSE(reader.ReadHeader());
    EXPECT_EQ(reader.Problem(), c.problem);
    EXPECT_EQ(reader.MissingColumn(), c.missing);
  }
}

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun RunOn(const std::string& input, const std::string& material, bool json) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCoreLoss({"-", material, json}, in, out, err);
  return {status, out.str(), err.str()};
}

const char kPoints[] =
    "Frequency,Flux_Density,DC_Bias,Duty_P,Duty_N,Temperature,Power_Loss\r\n"
    "100000,0.1,0,0.5,0.5,90,1\r\n"
    "100000,0.1,0,-1,-1,90,2\r\n"
    "-5,0.1,0,0.5,0.5,90,3\r\n"
    "9e6,0.1,0,0.5,0.5,90,4\r\n";

TEST(CoreLossCommand, TextAddsAColumnAndNamesEachBadLine) {
  const CommandRun run = RunOn(kPoints, "N87", false);
  EXPECT_EQ(run.status, 1);
  std::istringstream lines(run.out);
  std::string header, triangle, sine, negative, high;
  std::getline(lines, header);
  std::getline(lines, triangle);
  std::getline(lines, sine);
  std::getline(lines, negative);
  std::getline(lines, high);
  EXPECT_EQ(header, "Frequency,Flux_Density,DC_Bias,Duty_P,Duty_N,Temperature,Power_Loss,Predicted_Loss");
  const FittedLossModel& n87 = *FindFittedLossModel("N87");
  const double expected = *FittedLossDensityTriangle(n87, 1e5, 0.1, 0.5, 0.5, 0.0, 90.0);
  ASSERT_EQ(triangle.rfind("100000,0.1,0,0.5,0.5,90,1,", 0), 0u);
  EXPECT_NEAR(std::stod(triangle.substr(triangle.rfind(',') + 1)) / expected, 1.0, 1e-5);
  EXPECT_EQ(sine.rfind("100000,0.1,0,-1,-1,90,2,", 0), 0u);
  EXPECT_EQ(negative, "-5,0.1,0,0.5,0.5,90,3,");
  EXPECT_EQ(high, "9e6,0.1,0,0.5,0.5,90,4,");
  EXPECT_NE(run.err.find("line 4: 'Frequency' is negative"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 5: outside the N87 model's range: frequency 9000000 Hz, model 45000 ... 558000 Hz"), std::string::npos) << run.err;
}

TEST(CoreLossCommand, JsonHoldsInputsAndNullForBadLines) {
  const CommandRun run = RunOn(std::string(kPoints) + "1e5,0.1\r\n", "3c90", true);
  EXPECT_EQ(run.status, 1);
  const nlohmann::json rows = nlohmann::json::parse(run.out);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0]["line"], 2);
  EXPECT_EQ(rows[0]["frequency_hz"], 100000.0);
  EXPECT_EQ(rows[0]["temperature_c"], 90.0);
  EXPECT_GT(rows[0]["predicted_loss_w_per_m3"].get<double>(), 0.0);
  EXPECT_FALSE(rows[0].contains("problem"));
  EXPECT_EQ(rows[1]["duty_p"], -1.0);
  EXPECT_GT(rows[1]["predicted_loss_w_per_m3"].get<double>(), 0.0);
  for (int i : {2, 3, 4}) {
    EXPECT_TRUE(rows[i]["predicted_loss_w_per_m3"].is_null()) << i;
    EXPECT_FALSE(rows[i]["problem"].get<std::string>().empty()) << i;
  }
  EXPECT_TRUE(rows[4]["frequency_hz"].is_null());  // the line could not be read
}

TEST(CoreLossCommand, UnknownMaterialGivesEveryLineNullButWritesThem) {
  const CommandRun run = RunOn(kPoints, "PC40", true);
  EXPECT_EQ(run.status, 1);
  const nlohmann::json rows = nlohmann::json::parse(run.out);
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : rows) EXPECT_TRUE(row["predicted_loss_w_per_m3"].is_null());
  EXPECT_NE(rows[0]["problem"].get<std::string>().find("no fitted loss model for 'PC40'"), std::string::npos);
}

TEST(CoreLossCommand, AllGoodLinesExitZeroAndUnreadableFilesTwo) {
  EXPECT_EQ(RunOn("Frequency,Flux_Density,Temperature\n1e5,0.1,50\n", "N49", false).status, 0);
  EXPECT_EQ(RunOn("Frequency,Flux_Density,Temperature\n", "N49", true).out, "[]\n");
  const CommandRun noColumn = RunOn("Frequency,Flux_Density\n1e5,0.1\n", "N49", false);
  EXPECT_EQ(noColumn.status, 2);
  EXPECT_EQ(noColumn.err, "quandel-calc: line 1: the header has no 'Temperature' column\n");
  EXPECT_EQ(RunOn(kPoints, "", false).status, 2);
  std::ostringstream out, err;
  EXPECT_EQ(RunCoreLossCommand({"/nonexistent/points.csv", "N87", false}, out, err), 2);
}

}  // namespace
}  // namespace quandel
