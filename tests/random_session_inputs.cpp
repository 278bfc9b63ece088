#include "tests/random_session_inputs.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "calc/materials.h"
#include "files/archive.h"
#include "files/design_file.h"
#include "platform/cp1251.h"
#include "tests/dialog_behaviour.h"

namespace quandel::testing::session {

namespace {

// A value a user would plausibly type into each edit box, so that many calculations run to their end.
struct TypicalValue {
  int id;
  double value;
};
constexpr TypicalValue kTypicalValues[] = {
    {IDC_VIN_MIN, 10.8}, {IDC_VIN_MAX, 14.4}, {IDC_VOUT, 19},   {IDC_IOUT, 6.8},     {IDC_RIPPLE, 60},
    {IDC_FREQ, 100},     {IDC_RDS, 0.008},    {IDC_USAT, 1},    {IDC_VDIODE, 0.6},   {IDC_J, 5},
    {IDC_WIRE_D, 0.63},  {IDC_GAP, 0.5},      {IDC_DIM_A, 42},  {IDC_DIM_B, 30},     {IDC_DIM_C, 15},
    {IDC_DIM_D, 12},     {IDC_DIM_H, 21},     {IDC_DIM_LOW_H, 15}, {IDC_DIM_I, 7},   {IDC_AE, 90},
    {IDC_AN, 60},        {IDC_LE, 48},        {IDC_VE, 5},      {IDC_MU, 2000},
};

const char* const kOddNumbers[] = {
    "0",     "-0",         "0,0",        "1e400",   "-1e400",         "1d-400",   "4.9e-324", "1e308",
    "1.7976931348623157e308", "nan", "inf",   "-inf",    "0x1A",     ".",        ",",        "-",
    "+",     "1e",         "1d+",        "  12",    " 7",            "12,5,3",   "1.2.3",    "00000000000000000000001",
    "99999999999999999999999999",   "2147483648", "-2147483649", "1,5d2", "3D1", "-5", "1e-320", "0.0000001",
};

}  // namespace

// ---- texts a user might type -------------------------------------------------------------------------

std::string AsciiText(Random& r, int maxLength) {
  std::string text(static_cast<size_t>(r.Below(maxLength + 1)), ' ');
  for (char& c : text) c = static_cast<char>(0x20 + r.Below(0x5F));
  return text;
}

std::string CyrillicText(Random& r, int maxLength) {
  std::string text(static_cast<size_t>(r.Below(maxLength + 1)), ' ');
  for (char& c : text) {
    const int pick = r.Below(36);
    c = static_cast<char>(pick < 32 ? 0xC0 + pick + (r.Percent(50) ? 32 : 0) : (pick < 34 ? 0xA8 : 0xB8));
    if (r.Percent(10)) c = ' ';
  }
  return text;
}

// Any byte of the code page's upper half, 0x98 (which has no character, and is shown as U+FFFD) included.
std::string UpperHalfText(Random& r, int maxLength) {
  std::string text(static_cast<size_t>(r.Below(maxLength + 1)), ' ');
  for (char& c : text) c = static_cast<char>(0x80 + r.Below(0x80));
  return text;
}

// Characters the code page lacks arrive as '?'.
std::string StandInText(Random& r) {
  static const char* const kTexts[] = {"核心 ✓ 🙂", "Ω 12", "≈3,3", "µH", "N87 ∅", "→", "😀😀"};
  std::string text = Cp1251(r.Of(kTexts));
  if (r.Percent(50)) text = AsciiText(r, 4) + text + AsciiText(r, 4);
  return text;
}

std::string FormatNumber(Random& r, double value) {
  char buffer[64];
  const int decimals = r.Below(5);
  if (r.Percent(12)) {
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  }
  std::string text = buffer;
  static const char kExponentLetters[] = {'e', 'E', 'd', 'D'};
  for (char& c : text) {
    if (c == '.' && r.Percent(40)) c = ',';
    if (c == 'e') c = r.Of(kExponentLetters);
  }
  return text;
}

std::string NumberNear(Random& r, double typical) {
  const double factor = std::exp((r.Unit() - 0.5) * 1.6);
  return FormatNumber(r, typical * factor);
}

std::string AnyNumber(Random& r) {
  const double magnitude = std::pow(10.0, r.Unit() * 12 - 6);
  return FormatNumber(r, r.Percent(10) ? -magnitude : magnitude);
}

double TypicalFor(int id) {
  for (const TypicalValue& t : kTypicalValues)
    if (t.id == id) return t.value;
  return 1;
}

// Any text a user could type into an edit box; mostly numbers near the box's usual value.
std::string RandomText(Random& r, int id) {
  switch (r.Below(20)) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      return NumberNear(r, TypicalFor(id));
    case 9:
      return AnyNumber(r);
    case 10:
      return r.Of(kOddNumbers);
    case 11: {
      static const std::string kTails[] = {" V", "abc", Cp1251(" кГц"), "%", "e", ",7"};
      return NumberNear(r, TypicalFor(id)) + r.Of(kTails);
    }
    case 12:
      return AsciiText(r, 16);
    case 13:
      return CyrillicText(r, 12);
    case 14:
      return UpperHalfText(r, 12);
    case 15:
      return StandInText(r);
    case 16:
    case 17:
      return std::string();
    case 18: {
      // Long texts: now and then ten thousand bytes (typed key by key on real widgets, so not too often).
      const size_t length = r.Percent(30) ? 10000 : 300;
      std::string text;
      if (r.Percent(50)) {
        text.assign(length, '7');
        if (r.Percent(50)) text[1] = ',';
        return text;
      }
      while (text.size() < length) text += r.Percent(50) ? AsciiText(r, 40) : UpperHalfText(r, 40);
      text.resize(length);
      return text;
    }
    default:
      return FormatNumber(r, TypicalFor(id)) + "d" + std::to_string(r.Below(7) - 3);
  }
}

// Names a user might give a new core.
std::string RandomCoreName(Random& r) {
  static const char* const kNames[] = {
      "28.0/17.0/10.7/7.2", "42/21/15", "E42/21/15", "25 NEW", "25 N87", "Ring 20", "EI 28 PC40", "ETD 34",
      "ER 9.5/5",           "X",        "e 13/7/4",  "a]b",    "[x",     "x[y]z",   "Ae = 5",     "=",
      " ",                  "EFD 20",   "N27 N87",   "13/7/4", "E 13/7/4", "Ring EI 20", "]",    "[",
      "25 3C90",            "N30 x",    "3F4",
  };
  switch (r.Below(10)) {
    case 0: case 1: case 2: case 3: case 4:
      return r.Of(kNames);
    case 5:
      return AsciiText(r, 12);
    case 6:
      return CyrillicText(r, 10);
    case 7:
      return UpperHalfText(r, 8);
    case 8:
      return r.Percent(80) ? std::string() : std::string(10000, 'Z');
    default:
      return StandInText(r);
  }
}


// ---- catalogues and records written into the session's folder --------------------------------------

// The behaviour tests' catalogue, plus the odd ones: a name holding "EI" inside it (listed under EI as
// "EI 20 N87", beside a real entry of that name further down), a shape listed for none of the five, a
// name twice, a Cyrillic name, and names holding a measured ferrite after the four: as the last word (it
// names the material), before one of the four (that one wins) and inside the name (it names none).
std::string SessionCatalogue() {
  return SampleCatalogue() + Entry("Ring EI 20 N87", "20.00", "150.00", "50.0", "1.000", "2200") +
         Entry("EFD 20 N87", "31.00", "52.00", "47.0", "1.460", "1500") +
         Entry("E 20/10/6 N87", "1", "1", "1", "1", "1") +
         Entry(Cp1251("Кольцо 16 Россия"), "9.00", "40.00", "38.0", "0.340", "2000") +
         Entry("EI 20 N87", "33.00", "40.00", "42.0", "1.340", "1700") +
         Entry("ETD 34/17/11 3C94", "97.10", "141.00", "78.6", "7.640", "1900") +
         Entry("E 25/13/7 3F4 N27", "52.50", "61.00", "57.5", "3.020", "1700") +
         Entry("Ring 9 N30", "8.00", "30.00", "24.0", "0.190", "4300") +
         Entry("Ring 12 N49 x", "10.00", "35.00", "30.0", "0.300", "1500");
}

// Hand-edited text: other line ends, spacing and order, missing values, a header without its bracket.
std::string OddCatalogue() {
  return "[E 25/13/7 N87]\nmu=1700\nAe =  52.5\nAn = 61\nle = 57.5\nVe = 3.02\n\n"
         "[EI 30 N27]\r\nAe = \r\nAn = 0\r\nle = -5\r\nVe = x\r\nmu = 0\r\n\r\n"
         "[ETD 44 PC40]\r\nAe = 173\r\nAn = 214\r\nle = 103\r\nVe = 17.8\r\nmu = 1800d1\r\n\r\n"
         "[Pot 18 N87]\r\nAe = 43\r\n\r\n[ER 9.5 N87";
}

std::string ShippedCatalogue() {
#ifdef QUANDEL_SOURCE_DIR
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!bytes.empty()) return bytes;
#endif
  return SessionCatalogue();
}

// The record of a design sheet, taken field by field: the core name is the one shown in the list.
DesignRecord RecordOfSheet(const DesignSheet& s) {
  DesignRecord r;
  r.shape = s.m_nShape;
  r.topology = s.m_nTopology;
  r.switchModel = s.m_nSwitchModel;
  r.bLimit = s.m_strBLimit;
  r.freq = s.m_strFreq;
  r.j = s.m_strJ;
  r.fill = s.m_strFill;
  r.rds = s.m_strRds;
  r.usat = s.m_strUsat;
  r.vinMin = s.m_strVinMin;
  r.vinMax = s.m_strVinMax;
  r.vout = s.m_strVout;
  r.iout = s.m_strIout;
  r.ripple = s.m_strRipple;
  r.vdiode = s.m_strVdiode;
  r.wireD = s.m_strWireD;
  r.gap = s.m_strGap;
  r.coreName = s.m_strCoreName;
  return r;
}

// What a window starts on without a settings file; the core to select is the default one.
DesignRecord DefaultRecord() {
  const DesignSheet s;
  DesignRecord r = RecordOfSheet(s);
  r.coreName = s.m_strLastCore;
  return r;
}

DesignRecord RandomRecord(Random& r) {
  static const std::int32_t kShapes[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, -1, 5, 1000000, INT_MIN};
  static const std::int32_t kTwoWay[] = {0, 1, 0, 1, 0, 1, -1, 2, INT_MAX};
  static const char* const kCoreNames[] = {"E 42/21/15 N27", "e 42", "E", "", "EI 28.0/17.0/10.7/7.2 PC40",
                                           "Ring", "ETD 29 N87", "ER", "nothing like it", "Ring EI"};
  DesignRecord d;
  d.shape = r.Of(kShapes);
  d.topology = r.Of(kTwoWay);
  d.switchModel = r.Of(kTwoWay);
  d.bLimit = r.Percent(50) ? RandomText(r, 0) : Cp1251("(не более 0.250 T)");
  d.fill = r.Percent(50) ? RandomText(r, 0) : "0.123";
  d.freq = RandomText(r, IDC_FREQ);
  d.j = RandomText(r, IDC_J);
  d.rds = RandomText(r, IDC_RDS);
  d.usat = RandomText(r, IDC_USAT);
  d.vinMin = RandomText(r, IDC_VIN_MIN);
  d.vinMax = RandomText(r, IDC_VIN_MAX);
  d.vout = RandomText(r, IDC_VOUT);
  d.iout = RandomText(r, IDC_IOUT);
  d.ripple = RandomText(r, IDC_RIPPLE);
  d.vdiode = RandomText(r, IDC_VDIODE);
  d.wireD = RandomText(r, IDC_WIRE_D);
  d.gap = RandomText(r, IDC_GAP);
  d.coreName = r.Percent(70) ? std::string(r.Of(kCoreNames)) : RandomCoreName(r);
  return d;
}

// A record whose core name is stored as a wide string, a form the loader reads but never writes.
std::string EncodeWithWideCoreName(Random& r) {
  static const std::u16string kNames[] = {u"E 42/21/15 N27", u"\x041A\x043E\x043B\x044C\x0446\x043E 16",
                                          u"\x6838 \xD83D\xDE00", u"ER\xD800", u""};
  DesignRecord d = RandomRecord(r);
  d.coreName.clear();
  std::string bytes = EncodeDesignRecord(d);
  bytes.pop_back();  // the empty name's length
  const std::u16string& name = r.Of(kNames);
  bytes += "\xFF\xFE\xFF";
  AppendLengthPrefix(bytes, name.size());
  for (char16_t unit : name) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A design file with the design's own material and core data, whose core the catalogue may or may not hold.
std::string EncodeWithTail(Random& r) {
  // Every material of the list, and none.
  static const std::vector<std::string> kMaterials = [] {
    std::vector<std::string> names;
    for (const Material material : ListedMaterials()) names.push_back(MaterialName(material));
    names.emplace_back();
    return names;
  }();
  static const char* const kCores[] = {"E 42/21/15 N27", "EI 20 N87", "ETD 29 N87", "Ring 20 N87", "Nowhere 7 N87",
                                       "E 99/1 PC40", "ETD 34/17/11 3C94", "Nowhere 8 N49"};
  DesignRecord d = RandomRecord(r);
  d.coreName = r.Percent(70) ? std::string(r.Of(kCores)) : RandomCoreName(r);
  DesignTail t;
  t.material = r.Of(kMaterials);
  t.coreName = d.coreName;
  for (std::string* value : {&t.ae, &t.an, &t.le, &t.ve, &t.mu}) *value = r.Percent(85) ? NumberNear(r, 50) : RandomText(r, 0);
  return EncodeSavedDesign(d, t);
}

// Bytes that do not make a whole record: cut short, a length that runs past the end, noise.
std::string DamagedRecordBytes(Random& r) {
  const std::string whole = EncodeDesignRecord(RandomRecord(r));
  switch (r.Below(6)) {
    case 5: {
      // A text announcing more than 64 KiB, all of its bytes there.
      DesignRecord d = RandomRecord(r);
      d.vout.assign(static_cast<size_t>(65537 + r.Below(1000)), '7');
      return EncodeDesignRecord(d);
    }
    case 0:
      return whole.substr(0, static_cast<size_t>(r.Below(static_cast<int>(whole.size()))));
    case 1:
      return std::string();
    case 2:
      return whole.substr(0, 12) + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF" + whole.substr(12, 20);
    case 3: {
      std::string noise(static_cast<size_t>(r.Below(200)), '\0');
      for (char& c : noise) c = static_cast<char>(r.Below(256));
      return noise;
    }
    default:
      return whole.substr(0, 12) + "\xFF\xFE\xFF\x09" + "abc";
  }
}

}  // namespace quandel::testing::session
