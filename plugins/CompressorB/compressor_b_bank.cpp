// Programs, banks and chunks (the present 124-byte record and the older
// layouts, taken only at their exact sizes) and the default bank file.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CompressorB.h"
#include "framework/BankFile.h"
#include "framework/PresetFolder.h"

namespace {

constexpr const char* kBankFile = "DynGateDef.fxb";
constexpr int32_t kIndexField = 116;

bool FileExists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Any stored float, NaN and huge values included, gives a defined result.
int32_t RoundHalfAway(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v < 0 ? v - 0.5 : v + 0.5, -2147483648.0, 2147483647.0));
}

// The older records held the gate's attack and release the other way round,
// on other scales.
void ConvertLegacyRecord(uint8_t* record) {
  float v7 = 0, v8 = 0;
  std::memcpy(&v7, record + 4 * 7, 4);
  std::memcpy(&v8, record + 4 * 8, 4);
  const auto new8 = static_cast<float>((std::clamp(RoundHalfAway(v7 * 10000.0), 0, 100000) - 10) / 49990.0);
  const auto new7 = static_cast<float>(std::clamp(RoundHalfAway(v8 * 49990.0 + 10.0), 10, 49990) / 10000.0);
  std::memcpy(record + 4 * 7, &new7, 4);
  std::memcpy(record + 4 * 8, &new8, 4);
}

}  // namespace

void CompressorB::StoreCurrentIndex() { std::memcpy(working_.data() + kIndexField, &curProgram_, 4); }

int32_t CompressorB::getChunk(void** data, bool isPreset) {
  if (data == nullptr) return 0;
  if (isPreset) {
    *data = RecordAt(working_, curProgram_);
    return kRecordBytes;
  }
  StoreCurrentIndex();
  *data = working_.data();
  return kBankBytes;
}

int32_t CompressorB::setChunk(void* data, int32_t size, bool isPreset) {
  if (data == nullptr) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (isPreset) {
    uint8_t* record = RecordAt(working_, curProgram_);
    if (size == kRecordBytes || size == kBankBytes) {
      std::memcpy(record, bytes, kRecordBytes);
    } else if (size == kLegacyRecordBytes) {
      std::memcpy(record, bytes, kLegacyRecordBytes);
      ConvertLegacyRecord(record);
    } else {
      return 0;
    }
  } else if (size == kBankBytes) {
    std::memcpy(working_.data(), bytes, kBankBytes);
    int32_t stored = 0;
    std::memcpy(&stored, working_.data() + kIndexField, 4);
    curProgram_ = stored >= 0 && stored < kPrograms ? stored : 0;
  } else if (size == kPaddedBankBytes || size == kLegacyBankBytes) {
    const int32_t stride = size / kPrograms;
    for (int32_t p = 0; p < kPrograms; ++p) {
      uint8_t* record = RecordAt(working_, p);
      std::memcpy(record, bytes + p * stride, static_cast<size_t>(std::min(stride, kRecordBytes)));
      if (stride == kLegacyRecordBytes) ConvertLegacyRecord(record);
    }
  } else {
    return 0;
  }
  setProgram(curProgram_);
  return 0;
}

void CompressorB::open() {
  setProgram(0);
  saved_ = working_;
  factory_ = working_;
  // An empty preset folder is never read as the current folder.
  char path[framework::kFolderTextSize] = {};
  bool found = framework::PresetFolderPath()[0] != '\0' &&
               framework::ComposePath(path, framework::PresetFolderPath(), kBankFile) && FileExists(path);
  if (!found)
    found = framework::LegacyPresetFolderPath()[0] != '\0' &&
            framework::ComposePath(path, framework::LegacyPresetFolderPath(), kBankFile) && FileExists(path);
  if (!found) {
    const char* folder = getDirectory();
    if (folder == nullptr || folder[0] == '\0') return;
    vst2::CopyText(pluginFolder_, folder, sizeof pluginFolder_);
    if (!framework::ComposePath(path, pluginFolder_, kBankFile)) return;
  }
  std::vector<uint8_t> chunk;
  framework::BankRead read = framework::BankRead::kDamaged;
  for (int32_t size : {kBankBytes, kPaddedBankBytes, kLegacyBankBytes}) {
    read = framework::ReadBankFile(path, kUniqueId, size, &chunk);
    if (read != framework::BankRead::kDamaged) break;
  }
  if (read == framework::BankRead::kLoaded)
    setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), false);
  else if (read != framework::BankRead::kNotBank)
    return;
  saved_ = working_;
  LoadFactoryBank();
}

void CompressorB::LoadFactoryBank() {
  const char* folder = getDirectory();
  if (folder == nullptr || folder[0] == '\0') return;
  char path[framework::kFolderTextSize];
  if (!framework::ComposePath(path, folder, kBankFile)) return;
  std::vector<uint8_t> chunk;
  if (framework::ReadBankFile(path, kUniqueId, kBankBytes, &chunk) == framework::BankRead::kLoaded) factory_ = chunk;
}

bool CompressorB::WriteDefaultBank() {
  char path[framework::kFolderTextSize];
  const bool written =
      framework::PresetFolderPath()[0] != '\0' &&
      framework::ComposePath(path, framework::PresetFolderPath(), kBankFile) &&
      framework::WriteBankFile(path, {kUniqueId, 2000, kPrograms}, working_.data(), kBankBytes);
  if (!written) ShowMessage(20001);
  updateDisplay();
  return written;
}

void CompressorB::RestoreFactoryProgram() {
  std::memcpy(RecordAt(working_, curProgram_), RecordAt(factory_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
  updateDisplay();
}

void CompressorB::RestoreFactoryBank() {
  working_ = factory_;
  setProgram(curProgram_);
  updateDisplay();
}

void CompressorB::RevertProgram() {
  std::memcpy(RecordAt(working_, curProgram_), RecordAt(saved_, curProgram_), kRecordBytes);
  setProgram(curProgram_);
  updateDisplay();
}

int32_t CompressorB::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * kRecordBytes;
  return std::memcmp(working_.data() + at, saved_.data() + at, 4 * kParams) != 0 ? 1 : 0;
}

int32_t CompressorB::SaveProgramToBank(int32_t slot, const char* name) {
  if (slot < 0 || slot >= kPrograms) return 0;
  if (slot != curProgram_) std::memcpy(RecordAt(working_, slot), RecordAt(working_, curProgram_), kRecordBytes);
  char* field = reinterpret_cast<char*>(RecordAt(working_, slot) + 92);
  std::memset(field, 0, 24);
  std::strncpy(field, name != nullptr ? name : "", 24);
  std::memcpy(RecordAt(saved_, slot), RecordAt(working_, slot), kRecordBytes);
  if (slot != curProgram_) std::memcpy(RecordAt(working_, curProgram_), RecordAt(saved_, curProgram_), kRecordBytes);
  setProgram(slot);
  StoreCurrentIndex();
  return WriteDefaultBank() ? 1 : 0;
}

void CompressorB::CopyProgram(int32_t program) {
  if (program < 0 || program >= kPrograms) return;
  if (program != curProgram_) std::memcpy(RecordAt(working_, curProgram_), RecordAt(working_, program), kRecordBytes);
  setProgram(curProgram_);
  StoreCurrentIndex();
  WriteDefaultBank();
}
