// One change of the catalogue file ("BaseCores.txt") made safely while other
// programs may change the same file: under an exclusive lock (platform/
// file_lock.h), the file is read whole as it is on disk at that moment, the
// one change is applied to that text, the result is written atomically, and
// the lock is let go. What the program read at start-up plays no part, so a
// core another program added or removed meanwhile is kept as that program
// left it.
//
// The texts are code-page-1251 bytes, as the catalogue is.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalogue/catalogue_text.h"
#include "platform/file_store.h"

namespace quandel {

enum class CatalogueChangeStatus {
  kDone,         // the change is on disk; `text` is what was written
  kNotFound,     // a removal found no entry of that name; nothing was written, `text` is the file as read
  kUnreadable,   // the file is there but could not be read; nothing was written
  kWriteFailed,  // the lock could not be had or the write failed; the file is as it was
};

struct CatalogueChange {
  CatalogueChangeStatus status = CatalogueChangeStatus::kWriteFailed;
  std::string text;    // see the status
  std::string reason;  // why it failed, a short phrase for a message box
};

// Appends `entry` at the end of the catalogue file. A missing file counts as
// an empty catalogue and is created. A file whose last line has no line
// break gets one (CR LF) first, so the entry's header starts a line.
CatalogueChange AppendCatalogueEntry(FileStore& files, const std::string& path, std::string_view entry);

// Cuts the entry headed exactly "[" + name + "]" (its first occurrence) out of
// the catalogue file, as RemoveCoreEntry does. A missing file holds nothing to
// remove.
CatalogueChange RemoveCatalogueEntry(FileStore& files, const std::string& path, std::string_view name);

// Cuts the entry headed exactly "[" + name + "]" only while it still holds
// exactly `values` (an entry this program added and nobody changed since);
// kNotFound, writing nothing, when there is no such entry or it holds other
// values.
CatalogueChange RemoveCatalogueEntryHolding(FileStore& files, const std::string& path, std::string_view name,
                                            const CoreEntryValues& values);

}  // namespace quandel
