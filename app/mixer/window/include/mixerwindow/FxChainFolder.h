// The folder of ".fxc" chain files: its names in case-insensitive order, the
// file of a name (typed names never leave the folder), reading and writing.
#pragma once

#include "mixer/FxChainData.h"

#include <string>
#include <vector>

// "Quorlen8" under the documents folder, created (one level) when missing.
std::string PrepareFxChainFolder(const std::string& documents);
// The names of the folder's ".fxc" files without the extension.
std::vector<std::string> ListFxChainNames(const std::string& folder);
// A name that stays inside the folder: not empty, no '/' or '\\', not "." or "..".
bool IsSafeChainName(const std::string& name);
std::string FxChainFilePath(const std::string& folder, const std::string& name);

enum class FxChainFileResult { Ok, CannotOpen, NotCompatible, Malformed, WriteFailed };
FxChainFileResult ReadFxChainFile(const std::string& path, ParsedFxChain* out);
FxChainFileResult WriteFxChainFile(const std::string& path, const FxChainSlots& slots);
