#include "files/design_file.h"

#include <tuple>
#include <utility>

#include "calc/materials.h"

namespace quandel {
namespace {

template <typename Tail>
auto TailFields(Tail& t) {
  return std::tie(t.material, t.coreName, t.ae, t.an, t.le, t.ve, t.mu);
}

// A tail names one material of the list, exactly, or none.
bool IsMaterialOfTheList(const std::string& material) {
  return material.empty() || MaterialNamed(material) != Material::kUnknown;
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
      if (reader.Error() == ArchiveError::None && IsMaterialOfTheList(tail.material) &&
          tail.coreName == design.record.coreName)
        design.tail = std::move(tail);
    }
  }
  out = std::move(design);
  return true;
}

}  // namespace quandel
