// Saved calculations with the design's own material and core data after the 18 values of the record.
#include "files/design_file.h"

#include <gtest/gtest.h>

#include <string>

#include "files/archive.h"
#include "platform/cp1251.h"

namespace quandel {
namespace {

DesignRecord ARecord() {
  DesignRecord r;
  r.shape = 4;
  r.freq = "100";
  r.vout = "19";
  r.coreName = Cp1251("Кольцо 16 Россия");
  return r;
}

DesignTail ATail() {
  DesignTail t;
  t.material = Cp1251("Россия");
  t.coreName = Cp1251("Кольцо 16 Россия");
  t.ae = "9.00";
  t.an = "40,00";
  t.le = "38.0";
  t.ve = "";
  t.mu = "2000";
  return t;
}

// The tail's strings in the archive form, after any bytes given.
std::string TailBytes(std::initializer_list<std::string> texts) {
  ArchiveWriter writer;
  for (const std::string& text : texts) writer.WriteString(text);
  return writer.Bytes();
}

TEST(SavedDesign, TheTailFollowsTheRecordByteForByte) {
  const DesignTail t = ATail();
  const std::string bytes = EncodeSavedDesign(ARecord(), t);
  // Hand-written layout: the 18 values unchanged, then 8 length-prefixed texts.
  const std::string expected = EncodeDesignRecord(ARecord()) + "\x0D" "QUANDEL-EXT 1" + "\x06" + t.material +
                               "\x10" + t.coreName + "\x04" "9.00" "\x05" "40,00" "\x04" "38.0" + std::string(1, '\0') +
                               "\x04" "2000";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), EncodeDesignRecord(ARecord()).size() + 14 + 7 + 17 + 5 + 6 + 5 + 1 + 5);

  SavedDesign read;
  ASSERT_TRUE(DecodeSavedDesign(bytes, read, nullptr));
  EXPECT_EQ(read.record, ARecord());
  ASSERT_TRUE(read.tail.has_value());
  EXPECT_TRUE(*read.tail == t);
  // Whatever reads a record alone stops after the 18 values.
  DesignRecord alone;
  ASSERT_TRUE(DecodeDesignRecord(bytes, alone, nullptr));
  EXPECT_EQ(alone, ARecord());
}

TEST(SavedDesign, AnythingButAWholeKnownTailIsIgnored) {
  const std::string record = EncodeDesignRecord(ARecord());
  const DesignTail t = ATail();
  const std::string whole = EncodeSavedDesign(ARecord(), t).substr(record.size());
  struct Case {
    const char* what;
    std::string after;
    bool tail;
  };
  const Case cases[] = {
      {"no tail", "", false},
      {"whole tail", whole, true},
      {"whole tail, then bytes of a later version", whole + "\x03new", true},
      {"cut in the last text", whole.substr(0, whole.size() - 1), false},
      {"cut after the tag", whole.substr(0, 14), false},
      {"another tag", TailBytes({"QUANDEL-EXT 2", t.material, t.coreName, "1", "1", "1", "1", "1"}), false},
      {"tag in other letters", TailBytes({"quandel-ext 1", t.material, t.coreName, "1", "1", "1", "1", "1"}), false},
      {"unknown material", TailBytes({"QUANDEL-EXT 1", "N97", t.coreName, "1", "1", "1", "1", "1"}), false},
      {"no material", TailBytes({"QUANDEL-EXT 1", "", t.coreName, "1", "1", "1", "1", "1"}), true},
      {"another core than value 18", TailBytes({"QUANDEL-EXT 1", t.material, "E 42", "1", "1", "1", "1", "1"}), false},
      {"a malformed length", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 15), false},
      {"a text over 64 KiB", TailBytes({"QUANDEL-EXT 1", t.material, t.coreName, std::string(65537, '1'), "1", "1", "1", "1"}), false},
      {"noise", std::string("\x01\x02\x03", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedDesign read;
    ArchiveError error = ArchiveError::EndOfFile;
    ASSERT_TRUE(DecodeSavedDesign(record + c.after, read, &error));  // the 18 values always load
    EXPECT_EQ(error, ArchiveError::None);
    EXPECT_EQ(read.record, ARecord());
    EXPECT_EQ(read.tail.has_value(), c.tail);
  }
}

TEST(SavedDesign, ADamagedRecordLoadsNothing) {
  const std::string bytes = EncodeSavedDesign(ARecord(), ATail());
  SavedDesign read;
  read.record.vout = "kept";
  ArchiveError error = ArchiveError::None;
  EXPECT_FALSE(DecodeSavedDesign(bytes.substr(0, 20), read, &error));
  EXPECT_EQ(error, ArchiveError::EndOfFile);
  EXPECT_EQ(read.record.vout, "kept");
  EXPECT_FALSE(read.tail.has_value());
}

}  // namespace
}  // namespace quandel
