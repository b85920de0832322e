// The default bank of an effect: looked up in the preset folder, the legacy
// folder and the host-reported plug-in folder; the plug-in folder's copy is
// also the factory bank.
#include <sys/stat.h>

#include <cstring>

#include "framework/BankFile.h"
#include "framework/EffectShell.h"

namespace framework {
namespace {

bool FileExists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The host's folder with a trailing separator, kept in pluginFolder_; false
// when the host reports none or it does not fit with the file name.
bool EffectShell::HostFolderPath(char* out) {
  const char* folder = getDirectory();
  if (folder != nullptr && folder[0] != '\0') {
    size_t n = std::strlen(folder);
    const bool addSeparator = folder[n - 1] != '/';
    if (n + (addSeparator ? 1 : 0) >= kFolderTextSize) return false;
    std::memcpy(pluginFolder_, folder, n);
    if (addSeparator) pluginFolder_[n++] = '/';
    pluginFolder_[n] = '\0';
  }
  // Never fall back to the process's current folder.
  if (pluginFolder_[0] == '\0') return false;
  return ComposePath(out, pluginFolder_, identity_.bankFileName);
}

bool EffectShell::FindDefaultBank(char* path) {
  if (PresetFolderPath()[0] != '\0' && ComposePath(path, PresetFolderPath(), identity_.bankFileName) &&
      FileExists(path))
    return true;
  if (identity_.searchLegacyFolder && LegacyPresetFolderPath()[0] != '\0' &&
      ComposePath(path, LegacyPresetFolderPath(), identity_.bankFileName) && FileExists(path))
    return true;
  return HostFolderPath(path);
}

void EffectShell::open() {
  setProgram(0);
  saved_ = working_;
  char path[kFolderTextSize];
  if (!FindDefaultBank(path)) return;
  std::vector<uint8_t> chunk;
  switch (ReadBankFile(path, identity_.uniqueId, BankBytes(), &chunk)) {
    case BankRead::kLoaded: setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), false); break;
    case BankRead::kNotBank: break;
    default: return;
  }
  saved_ = working_;
  LoadFactoryBank();
}

void EffectShell::LoadFactoryBank() {
  char path[kFolderTextSize];
  if (getDirectory() == nullptr || !HostFolderPath(path)) return;
  std::vector<uint8_t> chunk;
  if (ReadBankFile(path, identity_.uniqueId, BankBytes(), &chunk) == BankRead::kLoaded) factory_ = std::move(chunk);
}

int32_t EffectShell::SaveProgramToBank(int32_t slot, const char* name) {
  if (slot < 0 || slot >= identity_.numPrograms) return 0;
  const auto recordBytes = static_cast<size_t>(RecordBytes());
  if (slot != curProgram_) std::memcpy(Record(working_, slot), Record(working_, curProgram_), recordBytes);
  // The dialog allows 24 characters; the field keeps them, its last four bytes stay.
  char* field = NameField(working_, slot);
  std::memset(field, 0, 24);
  std::strncpy(field, name != nullptr ? name : "", 24);
  std::memcpy(Record(saved_, slot), Record(working_, slot), recordBytes);
  if (slot != curProgram_) std::memcpy(Record(working_, curProgram_), Record(saved_, curProgram_), recordBytes);
  setProgram(slot);
  StoreCurrentIndexInBank();

  char path[kFolderTextSize];
  const bool written = PresetFolderPath()[0] != '\0' && ComposePath(path, PresetFolderPath(), identity_.bankFileName) &&
                       WriteBankFile(path, {identity_.uniqueId, identity_.bankPluginVersion, identity_.numPrograms},
                                     working_.data(), BankBytes());
  if (!written) ShowMessage(kStringSaveFailed);
  updateDisplay();
  return written ? 1 : 0;
}

}  // namespace framework
