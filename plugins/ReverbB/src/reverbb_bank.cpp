#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/BankFile.h"
#include "framework/PresetFolder.h"
#include "reverbb/ReverbBEffect.h"

namespace reverbb {

namespace {

bool FileExists(const char* path) { return access(path, R_OK) == 0; }

// Names go out as at most 23 characters and a terminator.
void CopyName(char* to, const uint8_t* field) {
  size_t n = 0;
  while (n < kVstMaxProgNameLen - 1 && field[n] != 0) ++n;
  std::memcpy(to, field, n);
  to[n] = '\0';
}

// Names come in as at most 23 characters: bytes 24..27 of program 0's name
// carry the current program number in a bank.
void StoreName(uint8_t* field, const char* name) {
  size_t n = 0;
  while (n < kVstMaxProgNameLen - 1 && name[n] != '\0') ++n;
  std::memcpy(field, name, n);
  field[n] = 0;
}

}  // namespace

void AReverbB::setProgram(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  curProgram_ = program;
  float values[kNumParams];
  std::memcpy(values, ProgramRecord(live_, program), sizeof values);
  for (int32_t i = 0; i < kNumParams; ++i) setParameter(i, values[i]);
}

void AReverbB::setProgramName(char* name) {
  if (name == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  StoreName(ProgramRecord(live_, curProgram_) + kNameOffset, name);
}

void AReverbB::getProgramName(char* name) {
  if (name != nullptr) CopyName(name, ProgramRecord(live_, curProgram_) + kNameOffset);
}

bool AReverbB::getProgramNameIndexed(int32_t, int32_t index, char* text) {
  if (index < 0 || index >= kNumPrograms || text == nullptr) return false;
  CopyName(text, ProgramRecord(live_, index) + kNameOffset);
  return true;
}

void AReverbB::StoreCurrentProgramNumber() { std::memcpy(live_.data() + kCurrentProgramOffset, &curProgram_, 4); }

int32_t AReverbB::getChunk(void** data, bool isPreset) {
  if (data == nullptr) return 0;
  if (isPreset) {
    *data = ProgramRecord(live_, curProgram_);
    return kRecordBytes;
  }
  StoreCurrentProgramNumber();
  *data = live_.data();
  return kBankBytes;
}

int32_t AReverbB::setChunk(void* data, int32_t size, bool isPreset) {
  if (data == nullptr || size <= 0) return 0;
  // automation on the audio thread writes into the live bank too
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // a longer chunk is cut to the record's or the bank's size
  if (isPreset) {
    std::memcpy(ProgramRecord(live_, curProgram_), data, static_cast<size_t>(std::min(size, kRecordBytes)));
  } else {
    const int32_t n = std::min(size, kBankBytes);
    std::memcpy(live_.data(), data, static_cast<size_t>(n));
    int32_t stored = 0;
    std::memcpy(&stored, live_.data() + kCurrentProgramOffset, 4);
    // a number outside the bank keeps the current program
    if (n >= kCurrentProgramOffset + 4 && stored >= 0 && stored < kNumPrograms) curProgram_ = stored;
  }
  setProgram(curProgram_);
  return 0;
}

void AReverbB::open() {
  setProgram(0);
  loaded_ = factory_ = live_;
  const char* folder = getDirectory();
  if (folder != nullptr && folder[0] != '\0') {
    const size_t n = std::strlen(folder);
    const bool addSeparator = folder[n - 1] != '/';
    if (n + (addSeparator ? 1 : 0) < framework::kFolderTextSize) {
      std::memcpy(pluginFolder_, folder, n);
      if (addSeparator) pluginFolder_[n] = '/';
      pluginFolder_[n + (addSeparator ? 1 : 0)] = '\0';
    }
  }
  char path[framework::kFolderTextSize];
  bool found = framework::PresetFolderPath()[0] != '\0' &&
               framework::ComposePath(path, framework::PresetFolderPath(), kBankFileName) && FileExists(path);
  if (!found)
    found = framework::LegacyPresetFolderPath()[0] != '\0' &&
            framework::ComposePath(path, framework::LegacyPresetFolderPath(), kBankFileName) && FileExists(path);
  if (!found && (pluginFolder_[0] == '\0' || !framework::ComposePath(path, pluginFolder_, kBankFileName))) return;
  std::vector<uint8_t> chunk;
  switch (framework::ReadBankFile(path, kUniqueId, kBankBytes, &chunk)) {
    case framework::BankRead::kLoaded: setChunk(chunk.data(), kBankBytes, false); break;
    case framework::BankRead::kNotBank: break;
    default: return;  // missing, foreign, short or damaged: the defaults stay
  }
  loaded_ = live_;
  LoadFactoryBank();
  reverbB_.SetWetLevel(1.0);
  reverb_.SetWetLevel(1.0);
}

void AReverbB::LoadFactoryBank() {
  char path[framework::kFolderTextSize];
  if (pluginFolder_[0] == '\0' || !framework::ComposePath(path, pluginFolder_, kBankFileName)) return;
  std::vector<uint8_t> chunk;
  if (framework::ReadBankFile(path, kUniqueId, kBankBytes, &chunk) == framework::BankRead::kLoaded)
    factory_ = std::move(chunk);
}

void AReverbB::WriteDefaultBank() {
  char path[framework::kFolderTextSize];
  // Without a preset folder nothing is written (never into the process's current folder).
  const char* folder = framework::PresetFolderPath();
  const bool composed = folder[0] != '\0' && framework::ComposePath(path, folder, kBankFileName);
  const framework::BankHeader header{kUniqueId, 1, kNumPrograms};
  if (!composed || !framework::WriteBankFile(path, header, live_.data(), kBankBytes)) {
    lastMessage_ = "Failed to save file.";
    std::fprintf(stderr, "ReverbB: %s\n", lastMessage_.c_str());
  }
  updateDisplay();
}

bool AReverbB::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * kRecordBytes;
  return std::memcmp(live_.data() + at, loaded_.data() + at, kNameOffset) != 0;
}

void AReverbB::RevertProgram() {
  std::memcpy(ProgramRecord(live_, curProgram_), ProgramRecord(loaded_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
  updateDisplay();
}

void AReverbB::RestoreFactoryProgram() {
  std::memcpy(ProgramRecord(live_, curProgram_), ProgramRecord(factory_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
}

void AReverbB::RestoreFactoryBank() {
  live_ = factory_;
  setProgram(curProgram_);
  updateDisplay();
}

void AReverbB::CopyProgramToCurrent(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  if (program != curProgram_)
    std::memcpy(ProgramRecord(live_, curProgram_), ProgramRecord(live_, program), kRecordBytes);
  setProgram(curProgram_);
  StoreCurrentProgramNumber();
  WriteDefaultBank();
}

void AReverbB::SaveProgramAs(int32_t program, const char* name) {
  if (program < 0 || program >= kNumPrograms) return;
  if (program != curProgram_)
    std::memcpy(ProgramRecord(live_, program), ProgramRecord(live_, curProgram_), kRecordBytes);
  uint8_t* field = ProgramRecord(live_, program) + kNameOffset;
  std::memset(field, 0, kVstMaxProgNameLen);
  StoreName(field, name != nullptr ? name : "");
  std::memcpy(ProgramRecord(loaded_, program), ProgramRecord(live_, program), kRecordBytes);
  if (program != curProgram_)
    std::memcpy(ProgramRecord(live_, curProgram_), ProgramRecord(loaded_, curProgram_), kRecordBytes);
  setProgram(program);
  StoreCurrentProgramNumber();
  WriteDefaultBank();
}

}  // namespace reverbb
