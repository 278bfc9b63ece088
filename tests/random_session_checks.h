// What a random session checks the window and the folder with: the results' number formats (calc's own
// decimals), the texts of the fill and the flux limit, the files on the disk, and readable forms of texts
// and records for the failure report.
#pragma once

#include <string>
#include <vector>

#include "files/design_record.h"

namespace quandel::testing::session {

// A number a calculation writes into a box, with its count of decimals.
struct ResultFormat {
  int id;
  int decimals;
};
// Every number a calculation writes: the design's result fields with the decimals the calculation's
// tables give them, the inductances and the core loss.
const std::vector<ResultFormat>& ResultFormats();

// A number written by a calculation: empty (never written), the dash of a non-finite value, or the format.
bool IsResultNumber(const std::string& text, int decimals);
// "-" or a number with three decimals, followed by " (расчет)"; or empty.
bool IsFillText(const std::string& text);
// "(не более " a number with three decimals or "-" " T)"; or empty.
bool IsFluxLimitText(const std::string& text);
// The message of a loaded design whose core the catalogue lacks.
std::string MissingCoreMessage(const std::string& name);

// A file as the disk holds it: there (a regular file) or not, and its bytes.
struct DiskFile {
  bool exists = false;
  std::string bytes;
  bool operator==(const DiskFile& o) const { return exists == o.exists && bytes == o.bytes; }
  bool operator!=(const DiskFile& o) const { return !(*this == o); }
};
DiskFile ReadDisk(const std::string& path);
void WriteDisk(const std::string& path, const std::string& bytes);
bool IsLink(const std::string& path);

// The text without the entry headed exactly "[" + name + "]": from that "[" up to the next "[" after the
// header, or to the end. Unchanged when there is no such header or the name is empty.
std::string WithoutEntry(std::string text, const std::string& name);
std::string CommasToPoints(std::string text);
bool EndsWithSavIgnoringCase(const std::string& path);
// The list as the combo shows it, and the items the catalogue gives a shape, both in one canonical order.
std::vector<std::string> Canonical(std::vector<std::string> items);

// A text for the failure report: printable ASCII as it is, other bytes as \xNN, at most 48 bytes.
std::string Shown(const std::string& text);
std::string ShownRecord(const DesignRecord& d);

}  // namespace quandel::testing::session
