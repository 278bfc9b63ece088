// Arbitrary bytes as the standard-shape and bobbin files: reading, computing every shape and making the
// candidates must never crash, every non-blank line must be read or skipped with a reason, and every
// figure computed must be a finite positive number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/number_checks.h"
#include "shapes/candidates.h"

namespace {

using quandel::Positive;

void Check(bool ok) {
  if (!ok) std::abort();
}

size_t NonBlankLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t count = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quandel::shapes;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RecordFile<ShapeRecord> shapes = ReadShapeRecords(text);
  const RecordFile<BobbinRecord> bobbins = ReadBobbinRecords(text);
  const size_t lines = NonBlankLines(text);
  Check(shapes.records.size() + shapes.skipped.size() == lines);
  Check(bobbins.records.size() + bobbins.skipped.size() == lines);
  for (const SkippedLine& skipped : shapes.skipped) Check(!skipped.reason.empty() && skipped.lineNumber > 0);

  const ShapeLibrary library = BuildShapeLibrary(shapes.records, bobbins.records);
  Check(library.shapes.size() + library.skipped.size() == shapes.records.size());
  for (const StandardShape& shape : library.shapes) {
    const EffectiveParameters& p = shape.effective;
    for (double value : {p.aeMm2, p.leMm, p.veMm3, p.aminMm2, shape.Window().areaMm2, shape.centreLeg.widthMm,
                         shape.centreLeg.areaMm2, shape.outline.widthMm, shape.outline.heightMm})
      Check(Positive(value));
  }
  for (const SkippedShape& skipped : library.skipped) Check(!skipped.reason.empty());
  for (const CandidateCore& core : StandardCandidates(library))
    Check(Positive(core.anMm2) && Positive(core.veCm3) && core.shapeIndex < library.shapes.size());
  return 0;
}
