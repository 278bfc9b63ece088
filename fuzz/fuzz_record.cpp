// Arbitrary bytes as a design record: decoding never crashes, a decoded
// record writes back to bytes that decode to the same record, and no text
// holds more bytes than the input had (announced lengths are never trusted).
// Read as a saved design, the same bytes give the same record, and a tail
// that was taken writes back to bytes that give the same tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/design_file.h"
#include "files/design_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  quandel::DesignRecord sentinel;
  sentinel.coreName = "sentinel";
  quandel::DesignRecord record = sentinel;
  quandel::ArchiveError error = quandel::ArchiveError::None;
  quandel::SavedDesign design;
  const bool savedDecodes = quandel::DecodeSavedDesign(input, design, nullptr);
  if (!quandel::DecodeDesignRecord(input, record, &error)) {
    if (error == quandel::ArchiveError::None) std::abort();
    if (record != sentinel) std::abort();  // all or nothing
    if (savedDecodes) std::abort();
    return 0;
  }
  if (!savedDecodes || design.record != record) std::abort();
  if (design.tail) {
    quandel::SavedDesign again;
    if (!quandel::DecodeSavedDesign(quandel::EncodeSavedDesign(design.record, *design.tail), again, nullptr)) std::abort();
    if (!again.tail || !(*again.tail == *design.tail) || again.record != record) std::abort();
  }
  if (error != quandel::ArchiveError::None) std::abort();

  const std::size_t textBytes = record.bLimit.size() + record.freq.size() + record.j.size() + record.fill.size() +
                                record.rds.size() + record.usat.size() + record.vinMin.size() +
                                record.vinMax.size() + record.vout.size() + record.iout.size() +
                                record.ripple.size() + record.vdiode.size() + record.wireD.size() +
                                record.gap.size() + record.coreName.size();
  if (textBytes + 12 > size) std::abort();

  const std::string encoded = quandel::EncodeDesignRecord(record);
  quandel::DesignRecord again;
  if (!quandel::DecodeDesignRecord(encoded, again, nullptr)) std::abort();
  if (again != record) std::abort();
  if (quandel::EncodeDesignRecord(again) != encoded) std::abort();
  return 0;
}
