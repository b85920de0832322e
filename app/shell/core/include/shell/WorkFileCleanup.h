// Deleting, at exit, the work files this program left in its work folders.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

class WorkFolder;

// Deletes every file (never a folder) whose name matches the wildcard
// pattern of the path's last component; failures are ignored.
void DeleteMatchingFiles(LPCSTR pattern);

// The CD burner's temporary folders "QR_BURNTMP_" + four characters in the
// folder (the work folder when empty), appended with their full paths; FALSE
// when there is none.
BOOL FindBurnTempFolders(LPCSTR folder, std::vector<std::string>& list);
// Deletes the ".wav" files in those folders, then the folders when empty.
void DeleteBurnTempFolders(LPCSTR folder);

// In every folder of the work-folder history: the "QR_" work files, their
// peak files, and the decoded DSD sources except those of the current work
// folder, which later runs reuse; then the burner's folders. Only names this
// program makes are deleted, since the folders are often the shared temp folder,
// and none in a folder another running instance holds.
void CleanStaleWorkFiles(WorkFolder& workFolder);
