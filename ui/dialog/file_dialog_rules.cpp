#include "ui/dialog/file_dialog_rules.h"

#include <cstddef>

namespace quandel {

namespace {

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `folder` is `data` or lies inside it.
bool IsWithin(const std::string& folder, const std::string& data) {
  if (data.empty()) return false;
  if (folder == data) return true;
  if (data == "/") return true;
  return folder.size() > data.size() && folder.compare(0, data.size(), data) == 0 && folder[data.size()] == '/';
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  const std::size_t start = text.size() - ending.size();
  for (std::size_t i = 0; i < ending.size(); ++i)
    if (LowerAscii(text[start + i]) != LowerAscii(ending[i])) return false;
  return true;
}

}  // namespace

std::string StartFolder(const StartFolderCandidates& candidates,
                        const std::function<bool(const std::string&)>& isFolder) {
  const std::string data = WithoutTrailingSeparators(candidates.dataFolder);
  for (const std::string* candidate : {&candidates.lastUsed, &candidates.documents, &candidates.home}) {
    if (candidate->empty()) continue;
    const std::string folder = WithoutTrailingSeparators(*candidate);
    if (IsWithin(folder, data)) continue;
    if (isFolder && !isFolder(folder)) continue;
    return folder;
  }
  return WithoutTrailingSeparators(candidates.home);
}

std::string PathWithDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  const std::string ending = "." + extension;
  return EndsWithNoCase(path, ending) ? path : path + ending;
}

std::string SavedPathFor(const std::string& path, const FileDialogRequest& request) {
  for (const auto& filter : request.filters) {
    const std::string& pattern = filter.second;
    const bool namesAnExtension = pattern.size() > 2 && pattern[0] == '*' && pattern[1] == '.' && pattern != "*.*";
    if (namesAnExtension && EndsWithNoCase(path, pattern.substr(1))) return path;
  }
  return PathWithDefaultExtension(path, request.defaultExtension);
}

}  // namespace quandel
