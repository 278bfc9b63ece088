// Odd data never crashes and never yields a figure that is not a finite positive number: every record
// is either computed in full or skipped with a reason. Two sweeps: each covered family's first record with
// each letter removed or set to an odd value, and the shipped file's lines mutated at random (a fixed seed,
// so a failure replays).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "calc/number_checks.h"
#include "shape_test_data.h"
#include "shapes/candidates.h"

namespace quandel::shapes {
namespace {

// Everything a computed shape reports is a finite positive number, and Ve = le·Ae.
void ExpectSound(const StandardShape& shape) {
  SCOPED_TRACE(shape.name);
  const EffectiveParameters& p = shape.effective;
  for (double value :
       {p.c1PerMm, p.c2PerMm3, p.aeMm2, p.leMm, p.veMm3, p.aminMm2, shape.coreWindow.widthMm, shape.coreWindow.heightMm,
        shape.coreWindow.areaMm2, shape.Window().areaMm2, shape.centreLeg.widthMm, shape.centreLeg.depthMm,
        shape.centreLeg.areaMm2, shape.outline.widthMm, shape.outline.heightMm, shape.outline.depthMm})
    EXPECT_TRUE(Positive(value)) << value;
  EXPECT_NEAR(p.veMm3, p.leMm * p.aeMm2, 1e-9 * p.veMm3);
}

void ExpectSound(const ShapeLibrary& library) {
  for (const StandardShape& shape : library.shapes) ExpectSound(shape);
  for (const SkippedShape& skipped : library.skipped) EXPECT_FALSE(skipped.reason.empty()) << skipped.name;
  for (const CandidateCore& core : StandardCandidates(library)) {
    EXPECT_TRUE(Positive(core.anMm2) && Positive(core.veCm3) && Positive(core.mu)) << core.name;
  }
}

size_t NonBlankLines(const std::string& text) {
  size_t count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

std::vector<ShapeRecord> ShippedRecords() {
  const std::optional<std::string> text = ReadWholeFile(testing::ShippedShapesFile());
  return text ? ReadShapeRecords(*text).records : std::vector<ShapeRecord>{};
}

TEST(OddShapeData, EachLetterRemovedOrSetToAnOddValue) {
  const std::vector<ShapeRecord> records = ShippedRecords();
  ASSERT_FALSE(records.empty());
  // The first record of each covered family, plus each subtype of the families that have them.
  std::vector<ShapeRecord> samples;
  std::set<std::string> seen;
  for (const ShapeRecord& record : records)
    if (FamilyFromCode(record.family) && seen.insert(record.family + "/" + record.subtype).second)
      samples.push_back(record);
  const double kOddMetres[] = {0.0, -0.001, 1e-12, 1e300, -1e300, 5.0, 120000.0};
  for (const ShapeRecord& sample : samples) {
    for (const auto& entry : sample.dimensions) {
      const std::string& letter = entry.first;
      std::vector<ShapeRecord> variants;
      ShapeRecord removed = sample;
      removed.dimensions.erase(letter);
      variants.push_back(removed);
      for (double value : kOddMetres) {
        ShapeRecord odd = sample;
        odd.dimensions[letter] = DimensionLimits{std::nullopt, value, std::nullopt};
        variants.push_back(odd);
      }
      ShapeRecord swapped = sample;
      swapped.dimensions[letter] = DimensionLimits{0.5, std::nullopt, -0.5};
      variants.push_back(swapped);
      SCOPED_TRACE(sample.name + ", letter " + letter);
      ExpectSound(BuildShapeLibrary(variants, {}));
    }
  }
  ShapeRecord noSubtype = samples.front();
  for (const char* family : {"rm", "p", "pm", "ur"}) {
    noSubtype.family = family;
    for (const char* subtype : {"", "0", "5", "two"}) {
      noSubtype.subtype = subtype;
      std::string reason;
      EXPECT_FALSE(ComputeShape(noSubtype, {}, std::nullopt, reason).has_value()) << family << " '" << subtype << "'";
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(OddShapeData, ShippedLinesMutatedAtRandom) {
  const std::optional<std::string> text = ReadWholeFile(testing::ShippedShapesFile());
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> lines;
  for (size_t start = 0; start < text->size();) {
    const size_t end = text->find('\n', start);
    lines.push_back(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Mutations aimed at numbers and structure: digits, signs, exponents, brackets, quotes, cuts.
  const std::string alphabet = "0123456789-+.eE,:{}[]\" nulltrue";
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    std::string batch;
    for (int n = 0; n < 8; ++n) {
      std::string line = lines[random() % lines.size()];
      const int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits && !line.empty(); ++e) {
        const size_t at = random() % line.size();
        switch (random() % 4) {
          case 0:
            line[at] = alphabet[random() % alphabet.size()];
            break;
          case 1:
            line.erase(at, 1 + random() % 8);
            break;
          case 2:
            line.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
          default:
            line.resize(at);
            break;
        }
      }
      batch += line + "\n";
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const RecordFile<ShapeRecord> file = ReadShapeRecords(batch);
    // Every line that is not blank is either read or skipped with a reason.
    EXPECT_EQ(file.records.size() + file.skipped.size(), NonBlankLines(batch));
    ExpectSound(BuildShapeLibrary(file.records, {}));
  }
}

}  // namespace
}  // namespace quandel::shapes
