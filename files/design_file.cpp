#include "files/design_file.h"

#include <tuple>
#include <utility>

#include "platform/cp1251.h"

namespace quandel {
namespace {

template <typename Tail>
auto TailFields(Tail& t) {
  return std::tie(t.material, t.coreName, t.ae, t.an, t.le, t.ve, t.mu);
}

bool IsKnownMaterial(const std::string& material) {
  static const std::string kRussia = Cp1251("Россия");
  return material.empty() || material == "N27" || material == "N87" || material == "PC40" || material == kRussia;
}

}  // namespace

bool operator==(const DesignTail& a, const DesignTail& b) { return TailFields(a) == TailFields(b); }

std::string EncodeSavedDesign(const DesignRecord& record, const DesignTail& tail) {
  ArchiveWriter writer;
  writer.WriteString(kDesignTailTag);
  std::apply([&writer](const auto&... text) { (writer.WriteString(text), ...); }, TailFields(tail));
  return EncodeDesignRecord(record) + writer.Bytes();
}

bool DecodeSavedDesign(std::string_view bytes, SavedDesign& out, ArchiveError* error) {
  ArchiveReader reader(bytes, kMaxRecordTextLength);
  SavedDesign design;
  const bool ok = ReadDesignRecord(reader, design.record);
  if (error != nullptr) *error = reader.Error();
  if (!ok) return false;

  if (reader.Position() < bytes.size()) {
    std::string tag;
    DesignTail tail;
    if (reader.ReadString(tag) && tag == kDesignTailTag) {
      std::apply([&reader](auto&... text) { (reader.ReadString(text), ...); }, TailFields(tail));
      if (reader.Error() == ArchiveError::None && IsKnownMaterial(tail.material) &&
          tail.coreName == design.record.coreName)
        design.tail = std::move(tail);
    }
  }
  out = std::move(design);
  return true;
}

}  // namespace quandel
