#include "files/design_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp1251.h"

namespace quandel {
namespace {

// The inputs a fresh window starts with.
DesignRecord DefaultRecord() {
  DesignRecord r;
  r.freq = "100";
  r.j = "5";
  r.rds = "0,008";
  r.usat = "1";
  r.vinMin = "10.8";
  r.vinMax = "14.4";
  r.vout = "19";
  r.iout = "6,8";
  r.ripple = "200";
  r.vdiode = "0,6";
  r.wireD = "0,63";
  r.gap = "0,5";
  r.coreName = "EI 28.0/17.0/10.7/7.2 PC40";
  return r;
}

// A record that differs from the default in every field, to see that a
// failed decode leaves it alone.
DesignRecord SentinelRecord() {
  DesignRecord r;
  r.shape = 42;
  r.topology = 43;
  r.switchModel = 44;
  for (std::string* s : {&r.bLimit, &r.freq, &r.j, &r.fill, &r.rds, &r.usat, &r.vinMin, &r.vinMax, &r.vout,
                         &r.iout, &r.ripple, &r.vdiode, &r.wireD, &r.gap, &r.coreName}) {
    *s = "sentinel";
  }
  return r;
}

// The default record byte for byte: three integers, then fifteen texts with
// one-byte length prefixes, in file order.
const std::string kDefaultBytes = std::string("\x01\x00\x00\x00", 4) +  // shape 1 (EI)
                                  std::string("\x00\x00\x00\x00", 4) +  // topology 0
                                  std::string("\x01\x00\x00\x00", 4) +  // switch model 1
                                  std::string("\x00", 1) +              // bLimit ""
                                  "\x03" "100"                          //
                                  "\x01" "5"                            //
                                  + std::string("\x00", 1) +            // fill ""
                                  "\x05" "0,008"                        //
                                  "\x01" "1"                            //
                                  "\x04" "10.8"                         //
                                  "\x04" "14.4"                         //
                                  "\x02" "19"                           //
                                  "\x03" "6,8"                          //
                                  "\x03" "200"                          //
                                  "\x03" "0,6"                          //
                                  "\x04" "0,63"                         //
                                  "\x03" "0,5"                          //
                                  "\x1A" "EI 28.0/17.0/10.7/7.2 PC40";

TEST(DesignRecord, DefaultRecordBytes) {
  const std::string bytes = EncodeDesignRecord(DefaultRecord());
  EXPECT_EQ(bytes, kDefaultBytes);
  // 3 x 4 bytes of integers, 15 one-byte prefixes, then the texts' bytes.
  EXPECT_EQ(bytes.size(), 12u + 15u + 3 + 1 + 5 + 1 + 4 + 4 + 2 + 3 + 3 + 3 + 4 + 3 + 26);
  EXPECT_EQ(bytes.substr(13, 4), "\x03" "100");  // right after the empty flux-limit text
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  bool ok;
  ArchiveError error;
  DesignRecord expected;  // when ok
};

DesignRecord WithFreq(DesignRecord r, std::string freq) {
  r.freq = std::move(freq);
  return r;
}

DesignRecord OddRecord() {
  DesignRecord r = DefaultRecord();
  r.shape = 7;            // outside 0..4: kept as it is
  r.topology = -1;
  r.switchModel = INT32_MIN;
  r.bLimit = Cp1251("(не более 0.200 T)");
  r.fill = std::string("0.3\0x", 5);
  r.coreName = Cp1251("EI Моя 25 Россия");
  r.iout = std::string(300, '9');  // takes the 16-bit prefix
  return r;
}

TEST(DesignRecord, Decode) {
  // The default bytes with the frequency written as the wide text "6,8".
  std::string wideFreq = kDefaultBytes;
  wideFreq.replace(13, 4, std::string("\xFF\xFE\xFF\x03" "6\0,\0" "8\0", 10));

  // The default bytes with the core name's length in the 64-bit form with
  // its upper half set.
  std::string badLength = kDefaultBytes;
  const std::size_t nameAt = kDefaultBytes.size() - 27;
  ASSERT_EQ(badLength[nameAt], '\x1A');
  badLength.replace(nameAt, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x1A\x00\x00\x00\x01\x00\x00\x00", 15));

  const DecodeCase cases[] = {
      {"default", kDefaultBytes, true, ArchiveError::None, DefaultRecord()},
      {"trailing bytes are ignored", kDefaultBytes + "more data\x01", true, ArchiveError::None, DefaultRecord()},
      {"wide text accepted", wideFreq, true, ArchiveError::None, WithFreq(DefaultRecord(), "6,8")},
      {"odd values kept", EncodeDesignRecord(OddRecord()), true, ArchiveError::None, OddRecord()},
      {"malformed length", badLength, false, ArchiveError::BadFormat, {}},
      {"empty file", "", false, ArchiveError::EndOfFile, {}},
      {"core name cut", kDefaultBytes.substr(0, kDefaultBytes.size() - 1), false, ArchiveError::EndOfFile, {}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignRecord out = SentinelRecord();
    ArchiveError error = c.ok ? ArchiveError::EndOfFile : ArchiveError::None;  // must be overwritten
    EXPECT_EQ(DecodeDesignRecord(c.bytes, out, &error), c.ok);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(out, c.ok ? c.expected : SentinelRecord());
    if (c.ok) {
      // What was read writes back as the canonical form and reads again the same.
      DesignRecord again;
      EXPECT_TRUE(DecodeDesignRecord(EncodeDesignRecord(out), again, nullptr));
      EXPECT_EQ(again, out);
    }
  }
}

TEST(DesignRecord, EveryTruncationFailsAndLeavesTheRecordAlone) {
  for (const DesignRecord& record : {DefaultRecord(), OddRecord()}) {
    const std::string bytes = EncodeDesignRecord(record);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      SCOPED_TRACE(length);
      DesignRecord out = SentinelRecord();
      ArchiveError error = ArchiveError::None;
      EXPECT_FALSE(DecodeDesignRecord(std::string_view(bytes).substr(0, length), out, &error));
      EXPECT_EQ(error, ArchiveError::EndOfFile);
      EXPECT_EQ(out, SentinelRecord());
    }
    DesignRecord out;
    EXPECT_TRUE(DecodeDesignRecord(bytes, out, nullptr));
    EXPECT_EQ(out, record);
  }
}

TEST(DesignRecord, EqualityLooksAtEveryField) {
  std::int32_t DesignRecord::*const numbers[] = {&DesignRecord::shape, &DesignRecord::topology,
                                                 &DesignRecord::switchModel};
  std::string DesignRecord::*const texts[] = {
      &DesignRecord::bLimit, &DesignRecord::freq,   &DesignRecord::j,      &DesignRecord::fill,
      &DesignRecord::rds,    &DesignRecord::usat,   &DesignRecord::vinMin, &DesignRecord::vinMax,
      &DesignRecord::vout,   &DesignRecord::iout,   &DesignRecord::ripple, &DesignRecord::vdiode,
      &DesignRecord::wireD,  &DesignRecord::gap,    &DesignRecord::coreName};
  const DesignRecord base = DefaultRecord();
  EXPECT_EQ(DefaultRecord(), base);
  for (auto field : numbers) {
    DesignRecord changed = base;
    changed.*field += 1;
    EXPECT_NE(changed, base);
  }
  for (auto field : texts) {
    DesignRecord changed = base;
    (changed.*field) += std::string(1, '\0');
    EXPECT_NE(changed, base);
  }
}

TEST(DesignRecord, ATextAnnouncingMoreThan64KiBIsDamagedBeforeAnythingIsRead) {
  // 64 KiB = 65536 characters is the longest text a record may hold; the check looks at the length
  // prefix only, so a file announcing 100 MB is refused without reading or allocating them.
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  };
  auto withFill = [](const std::string& fill) {
    DesignRecord r = DefaultRecord();
    r.fill = fill;
    return EncodeDesignRecord(r);
  };
  std::string announces100MB = EncodeDesignRecord(DefaultRecord()).substr(0, 12);
  announces100MB += "\xFF\xFF\xFF";
  announces100MB += std::string("\x00\xE1\xF5\x05", 4);  // 100 000 000, little-endian
  announces100MB += "only a few bytes follow";
  std::string wide65537 = EncodeDesignRecord(DefaultRecord()).substr(0, 12);
  wide65537 += std::string("\xFF\xFE\xFF\xFF\xFF\xFF\x01\x00\x01\x00", 10);  // wide, 32-bit length 65537
  wide65537 += std::string(2 * 65537, 'a');
  const Case cases[] = {
      {"65536 bytes", withFill(std::string(65536, '7')), true},
      {"65537 bytes", withFill(std::string(65537, '7')), false},
      {"100 MB announced", announces100MB, false},
      {"65537 wide characters", wide65537, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignRecord record = SentinelRecord();
    ArchiveError error = ArchiveError::None;
    EXPECT_EQ(DecodeDesignRecord(c.bytes, record, &error), c.ok);
    EXPECT_EQ(error, c.ok ? ArchiveError::None : ArchiveError::BadFormat);
    if (!c.ok) {
      EXPECT_EQ(record, SentinelRecord());
    }
  }
}

}  // namespace
}  // namespace quandel
