// The folders a folder tree shows: the visible subfolders of a folder.
#pragma once

#include <string>
#include <vector>

// folder + "/" + name, without doubling the slash.
std::string JoinFolderPath(const std::string& folder, const std::string& name);
// The visible subfolders of the folder (hidden ones start with a dot), in the
// order the system gives them, only the first with firstOnly; false when it
// cannot be read.
bool ReadSubfolders(const std::string& folder, std::vector<std::string>* names, bool firstOnly);
bool HasSubfolders(const std::string& folder);
