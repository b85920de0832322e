#include <unistd.h>

#include <cstring>

#include "framework/BankFile.h"
#include "framework/PresetFolder.h"
#include "impulsereverb/ImpulseReverbParams.h"

namespace impulsereverb {

namespace {

constexpr int32_t kUniqueId = vst2::FourCC('V', 'R', 'R', 'v');

bool FileExists(const char* path) { return access(path, R_OK) == 0; }

// Names go out as at most 23 characters and a terminator.
void CopyName(char* to, const uint8_t* field) {
  size_t n = 0;
  while (n < kVstMaxProgNameLen - 1 && field[n] != 0) ++n;
  std::memcpy(to, field, n);
  to[n] = '\0';
}

}  // namespace

void AImpulseReverb::setProgram(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  curProgram_ = program;
  float values[kNumParams];
  std::memcpy(values, ProgramRecord(working_, program), sizeof values);
  for (int32_t i = 0; i < kNumParams; ++i) setParameter(i, values[i]);
  RepaintModified();
}

void AImpulseReverb::setProgramName(char* name) {
  if (name == nullptr) return;
  uint8_t* field = ProgramRecord(working_, curProgram_) + kNameOffset;
  size_t n = 0;
  while (n < kVstMaxProgNameLen - 1 && name[n] != '\0') ++n;
  std::memcpy(field, name, n);
  field[n] = 0;
}

void AImpulseReverb::getProgramName(char* name) {
  if (name != nullptr) CopyName(name, ProgramRecord(working_, curProgram_) + kNameOffset);
}

bool AImpulseReverb::getProgramNameIndexed(int32_t, int32_t index, char* text) {
  if (index < 0 || index >= kNumPrograms || text == nullptr) return false;
  CopyName(text, ProgramRecord(working_, index) + kNameOffset);
  return true;
}

void AImpulseReverb::StoreCurrentProgramNumber() {
  std::memcpy(working_.data() + kCurrentProgramOffset, &curProgram_, 4);
}

int32_t AImpulseReverb::getChunk(void** data, bool isPreset) {
  if (data == nullptr) return 0;
  if (isPreset) {
    *data = ProgramRecord(working_, curProgram_);
    return kRecordBytes;
  }
  StoreCurrentProgramNumber();
  *data = working_.data();
  return kBankBytes;
}

int32_t AImpulseReverb::setChunk(void* data, int32_t size, bool isPreset) {
  // A chunk larger than our record or bank is not ours: refused whole.
  if (data == nullptr || size <= 0) return 0;
  if (isPreset) {
    if (size > kRecordBytes) return 0;
    std::memcpy(ProgramRecord(working_, curProgram_), data, static_cast<size_t>(size));
  } else {
    if (size > kBankBytes) return 0;
    std::memcpy(working_.data(), data, static_cast<size_t>(size));
    int32_t stored = 0;
    std::memcpy(&stored, working_.data() + kCurrentProgramOffset, 4);
    if (size >= kCurrentProgramOffset + 4 && stored >= 0 && stored < kNumPrograms) curProgram_ = stored;
  }
  setProgram(curProgram_);
  return 0;
}

void AImpulseReverb::open() {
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
  const float seconds = engine_.ImpulseLengthMs() / 1000.0f;
  framework::CParamValue& rt = params_[kReverbTime];
  rt.min = static_cast<int32_t>(seconds * 0.25f * 100.0f);
  rt.max = static_cast<int32_t>(seconds * 2.0f * 100.0f);
  rt.defaultValue = static_cast<int32_t>(seconds * 100.0f);
  rt.SetIntValue(rt.defaultValue);
  for (int32_t p = 0; p < kNumPrograms; ++p) std::memcpy(ProgramRecord(working_, p) + 4 * kReverbTime, &rt.value, 4);
  setProgram(0);
  saved_ = working_;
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
  saved_ = working_;
  LoadFactoryBank();
}

void AImpulseReverb::LoadFactoryBank() {
  char path[framework::kFolderTextSize];
  if (pluginFolder_[0] == '\0' || !framework::ComposePath(path, pluginFolder_, kBankFileName)) return;
  std::vector<uint8_t> chunk;
  if (framework::ReadBankFile(path, kUniqueId, kBankBytes, &chunk) == framework::BankRead::kLoaded)
    factory_ = std::move(chunk);
}

void AImpulseReverb::WriteDefaultBank() {
  char path[framework::kFolderTextSize];
  // Without a preset folder nothing is written (never into the process's current folder).
  const char* folder = framework::PresetFolderPath();
  const bool composed = folder[0] != '\0' && framework::ComposePath(path, folder, kBankFileName);
  const framework::BankHeader header{kUniqueId, 1, kNumPrograms};
  if (!composed || !framework::WriteBankFile(path, header, working_.data(), kBankBytes))
    Message("Failed to save file.");
  updateDisplay();
}

int32_t AImpulseReverb::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * kRecordBytes;
  return std::memcmp(working_.data() + at, saved_.data() + at, kNameOffset) != 0 ? 1 : 0;
}

void AImpulseReverb::RevertProgram() {
  std::memcpy(ProgramRecord(working_, curProgram_), ProgramRecord(saved_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
  updateDisplay();
}

void AImpulseReverb::RestoreFactoryProgram() {
  std::memcpy(ProgramRecord(working_, curProgram_), ProgramRecord(factory_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
  updateDisplay();
  RepaintModified();
}

void AImpulseReverb::CopyProgramToCurrent(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  if (program != curProgram_)
    std::memcpy(ProgramRecord(working_, curProgram_), ProgramRecord(working_, program), kRecordBytes);
  setProgram(curProgram_);
  StoreCurrentProgramNumber();
  WriteDefaultBank();
}

void AImpulseReverb::SaveProgramAs(int32_t program, const char* name) {
  if (program < 0 || program >= kNumPrograms) return;
  if (program != curProgram_)
    std::memcpy(ProgramRecord(working_, program), ProgramRecord(working_, curProgram_), kRecordBytes);
  uint8_t* field = ProgramRecord(working_, program) + kNameOffset;
  std::memset(field, 0, 24);
  const char* text = name != nullptr ? name : "";
  std::memcpy(field, text, std::min<size_t>(std::strlen(text), 24));
  std::memcpy(ProgramRecord(saved_, program), ProgramRecord(working_, program), kRecordBytes);
  if (program != curProgram_)
    std::memcpy(ProgramRecord(working_, curProgram_), ProgramRecord(saved_, curProgram_), kRecordBytes);
  curProgram_ = program;
  setProgram(program);
  StoreCurrentProgramNumber();
  WriteDefaultBank();
}

}  // namespace impulsereverb
