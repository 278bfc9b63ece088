// Where the save and open dialogs of the window start, and the name a chosen path is saved under. Paths
// are bytes of the file system's own encoding (UTF-8 on Linux); nothing here touches the design sheet.
#pragma once

#include <functional>
#include <string>

#include "platform/prompts.h"

namespace quandel {

// The folders a file dialog may start in, as absolute paths without a trailing separator.
struct StartFolderCandidates {
  std::string lastUsed;    // the folder of the last file chosen in a save or open dialog; empty at first
  std::string documents;   // the user's documents folder (XDG_DOCUMENTS_DIR), empty when unknown
  std::string home;        // the home folder
  std::string dataFolder;  // the program's own hidden folder (catalogue and settings): never offered
};

// The first of lastUsed, documents and home that is an existing folder (by `isFolder`) and is neither
// the data folder nor inside it. Home is the answer when none qualifies (also when home itself is the
// data folder), so a dialog never falls back on the process's folder, which is the data folder.
std::string StartFolder(const StartFolderCandidates& candidates,
                        const std::function<bool(const std::string&)>& isFolder);

// `path` with "." + `extension` appended unless it already ends so (ASCII letters compared without
// regard to case); unchanged for an empty extension. The window's "Сохранить" saves under this name, so a
// question about replacing a file asks about this name.
std::string PathWithDefaultExtension(const std::string& path, const std::string& extension);

// The name a path chosen in the save dialog of `request` is saved under: unchanged when it ends with the
// extension of one of the request's filters ("*.html" of the report's two), else with the request's
// default extension added (PathWithDefaultExtension). "Сохранить" (one filter, "*.sav") and the report
// ("*.pdf" and "*.html", default pdf) save by this rule, and the replace question asks about its name.
std::string SavedPathFor(const std::string& path, const FileDialogRequest& request);

}  // namespace quandel
