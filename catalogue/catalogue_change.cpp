#include "catalogue/catalogue_change.h"

#include <utility>

#include "catalogue/catalogue_text.h"
#include "platform/file_change.h"
#include "platform/file_lock.h"

namespace quandel {
namespace {

CatalogueChange Change(FileStore& files, const std::string& path, const std::function<bool(std::string&)>& apply) {
  FileChange change = ChangeFileLocked(files, path, kCatalogueLockTimeoutMs, apply);
  CatalogueChange result;
  switch (change.status) {
    case FileChangeStatus::kDone: result.status = CatalogueChangeStatus::kDone; break;
    case FileChangeStatus::kNotApplied: result.status = CatalogueChangeStatus::kNotFound; break;
    case FileChangeStatus::kUnreadable: result.status = CatalogueChangeStatus::kUnreadable; break;
    case FileChangeStatus::kWriteFailed: result.status = CatalogueChangeStatus::kWriteFailed; break;
  }
  result.text = std::move(change.text);
  result.reason = std::move(change.reason);
  return result;
}

}  // namespace

CatalogueChange AppendCatalogueEntry(FileStore& files, const std::string& path, std::string_view entry) {
  return Change(files, path, [entry](std::string& text) {
    // An entry starts a line of its own, also after a last line without its line break.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text.append(entry.data(), entry.size());
    return true;
  });
}

CatalogueChange RemoveCatalogueEntry(FileStore& files, const std::string& path, std::string_view name) {
  return Change(files, path, [name](std::string& text) { return RemoveCoreEntry(text, name); });
}

CatalogueChange RemoveCatalogueEntryHolding(FileStore& files, const std::string& path, std::string_view name,
                                            const CoreEntryValues& values) {
  return Change(files, path, [name, &values](std::string& text) {
    if (!HasCoreEntry(text, name)) return false;
    const CoreEntryValues held = GetListedCoreValues(text, name);
    if (held.ae != values.ae || held.an != values.an || held.le != values.le || held.ve != values.ve ||
        held.mu != values.mu)
      return false;
    return RemoveCoreEntry(text, name);
  });
}

}  // namespace quandel
