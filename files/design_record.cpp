#include "files/design_record.h"

#include <tuple>
#include <utility>

namespace quandel {
namespace {

// The string fields in file order (values 4 to 18).
template <typename Record>
auto StringFields(Record& r) {
  return std::tie(r.bLimit, r.freq, r.j, r.fill, r.rds, r.usat, r.vinMin, r.vinMax, r.vout, r.iout, r.ripple,
                  r.vdiode, r.wireD, r.gap, r.coreName);
}

}  // namespace

bool operator==(const DesignRecord& a, const DesignRecord& b) {
  return a.shape == b.shape && a.topology == b.topology && a.switchModel == b.switchModel &&
         StringFields(a) == StringFields(b);
}

bool operator!=(const DesignRecord& a, const DesignRecord& b) { return !(a == b); }

std::string EncodeDesignRecord(const DesignRecord& record) {
  ArchiveWriter writer;
  writer.WriteInt(record.shape);
  writer.WriteInt(record.topology);
  writer.WriteInt(record.switchModel);
  std::apply([&writer](const auto&... text) { (writer.WriteString(text), ...); }, StringFields(record));
  return writer.Bytes();
}

bool DecodeDesignRecord(std::string_view bytes, DesignRecord& out, ArchiveError* error) {
  ArchiveReader reader(bytes, kMaxRecordTextLength);
  const bool ok = ReadDesignRecord(reader, out);
  if (error != nullptr) *error = reader.Error();
  return ok;
}

bool ReadDesignRecord(ArchiveReader& reader, DesignRecord& out) {
  DesignRecord record;
  // The reader keeps its first failure, so the reads can run to the end and
  // be judged once.
  reader.ReadInt(record.shape);
  reader.ReadInt(record.topology);
  reader.ReadInt(record.switchModel);
  std::apply([&reader](auto&... text) { (reader.ReadString(text), ...); }, StringFields(record));
  if (reader.Error() != ArchiveError::None) return false;
  out = std::move(record);
  return true;
}

}  // namespace quandel
