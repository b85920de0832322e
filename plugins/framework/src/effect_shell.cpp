#include <cstdio>
#include <cstring>

#include "framework/EffectShell.h"

namespace framework {

EffectShell::EffectShell(audioMasterCallback host, const EffectIdentity& identity)
    : AudioEffectX(host, identity.numPrograms, identity.numParams), identity_(identity) {
  live_.assign(static_cast<size_t>(identity.numParams), 0.0f);
}

void EffectShell::FinishConstruction() {
  InitDefaultBank(&working_);
  InitDefaultBank(&saved_);
  InitDefaultBank(&factory_);
  GetPresetFolder();
  for (int32_t i = 0; i < identity_.numParams; ++i) live_[static_cast<size_t>(i)] = identity_.defaults[i];
  format_.wFormatTag = 3;  // IEEE float
  format_.nChannels = 2;
  format_.nSamplesPerSec = 44100;
  format_.nAvgBytesPerSec = 352800;
  format_.nBlockAlign = 8;
  format_.wBitsPerSample = 32;
  format_.cbSize = 0;
  setBlockSize(256);
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(identity_.uniqueId);
  programsAreChunks();
  canMono();
  processCounter_ = 0xFFFF;
  ResetMeters();
  resume();
}

void EffectShell::InitDefaultBank(std::vector<uint8_t>* bank) const {
  bank->assign(static_cast<size_t>(BankBytes()), 0);
  std::vector<float> record(static_cast<size_t>(identity_.recordFloats), 0.0f);
  for (int32_t i = 0; i < identity_.numParams; ++i) record[static_cast<size_t>(RecordSlot(i))] = identity_.defaults[i];
  for (int32_t p = 0; p < identity_.numPrograms; ++p) {
    uint8_t* r = bank->data() + static_cast<size_t>(p) * static_cast<size_t>(RecordBytes());
    std::memcpy(r, record.data(), record.size() * sizeof(float));
    std::memcpy(r + record.size() * sizeof(float), "Empty", 6);
  }
}

uint8_t* EffectShell::Record(std::vector<uint8_t>& bank, int32_t program) {
  return bank.data() + static_cast<size_t>(program) * static_cast<size_t>(RecordBytes());
}

void EffectShell::StoreParameter(int32_t index, float value) {
  value = FiniteParameter(value);
  live_[static_cast<size_t>(index)] = value;
  std::memcpy(Record(working_, curProgram_) + static_cast<size_t>(RecordSlot(index)) * sizeof(float), &value,
              sizeof value);
  ApplyParameter(index, value);
}

void EffectShell::setParameter(int32_t index, float value) {
  if (index < 0 || index >= identity_.numParams) return;
  NotifyEditorParameter(index, value);
  StoreParameter(index, value);
}

float EffectShell::getParameter(int32_t index) { return Live(index); }

void EffectShell::setProgram(int32_t program) {
  if (program < 0 || program >= identity_.numPrograms) return;
  curProgram_ = program;
  for (int32_t i = 0; i < identity_.numParams; ++i) {
    float v = 0.0f;
    std::memcpy(&v, Record(working_, program) + static_cast<size_t>(RecordSlot(i)) * sizeof(float), sizeof v);
    setParameter(i, v);
  }
  InvalidateModifiedIndicator();
}

void EffectShell::setProgramName(char* name) {
  char* field = NameField(working_, curProgram_);
  vst2::CopyText(field, name, kVstMaxProgNameLen);
}

void EffectShell::getProgramName(char* name) {
  vst2::CopyText(name, NameField(working_, curProgram_), kVstMaxProgNameLen);
}

bool EffectShell::getProgramNameIndexed(int32_t, int32_t index, char* text) {
  if (index < 0 || index >= identity_.numPrograms) return false;
  vst2::CopyText(text, NameField(working_, index), kVstMaxProgNameLen);
  return true;
}

void EffectShell::getParameterLabel(int32_t index, char* label) {
  if (index < 0 || index >= identity_.numParams || identity_.labels == nullptr) return;
  vst2::CopyText(label, identity_.labels[index], kVstMaxLabelLen);
}

void EffectShell::getParameterName(int32_t index, char* text) {
  if (index < 0 || index >= identity_.numParams || identity_.names == nullptr) return;
  vst2::CopyText(text, identity_.names[index], kVstMaxLabelLen);
}

void EffectShell::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= identity_.numParams) return;
  char buffer[32];
  if (identity_.ranges.rows[index].isStepped != 0)
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(Real(index)));
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", Real(index));
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

bool EffectShell::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= identity_.numParams) return false;
  std::memset(p, 0, sizeof *p);
  getParameterLabel(index, p->label);
  const ParamRange& row = identity_.ranges.rows[index];
  p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep;
  if (row.isStepped != 0) p->flags |= kVstParameterIsSwitch;
  p->minInteger = static_cast<int32_t>(row.min);
  p->maxInteger = static_cast<int32_t>(row.max);
  p->stepInteger = 128;
  p->largeStepInteger = 256;
  p->displayIndex = static_cast<int16_t>(index);
  return true;
}

bool EffectShell::getEffectName(char* name) {
  vst2::CopyText(name, identity_.effectName, kVstMaxEffectNameLen);
  return true;
}

bool EffectShell::getProductString(char* text) {
  vst2::CopyText(text, identity_.effectName, kVstMaxProductStrLen);
  return true;
}

bool EffectShell::getVendorString(char* text) {
  vst2::CopyText(text, "Brannox", kVstMaxVendorStrLen);
  return true;
}

int32_t EffectShell::getVendorVersion() { return identity_.vendorVersion; }

int32_t EffectShell::canDo(char* text) {
  if (text == nullptr) return 0;
  static const char* const kRefused[] = {"sendVstEvents",      "sendVstMidiEvent", "receiveVstEvents",
                                         "receiveVstMidiEvent", "receiveVstTimeInfo", "offline",
                                         "midiProgramNames"};
  for (const char* refused : kRefused)
    if (std::strcmp(text, refused) == 0) return -1;
  // "bypass" only when the plug-in really implements setBypass
  return 0;
}

void EffectShell::SetParameterFromControl(int32_t index, float value) {
  if (index < 0 || index >= identity_.numParams) return;
  StoreParameter(index, value);
  if (host_ != nullptr) host_(&cEffect_, audioMasterAutomate, index, 0, nullptr, value);
}

void EffectShell::SetParameterFromText(int32_t index, double real) {
  if (index < 0 || index >= identity_.numParams) return;
  // A typed value is a whole edit: hosts group undo and automation writes by begin and end.
  beginEdit(index);
  SetParameterFromTextWithinEdit(index, real);
  endEdit(index);
}

void EffectShell::SetParameterFromTextWithinEdit(int32_t index, double real) {
  if (index < 0 || index >= identity_.numParams) return;
  const auto value = static_cast<float>(identity_.ranges.NormalizeParam(index, real));
  StoreParameter(index, value);
  NotifyEditorParameter(index, value);
  if (host_ != nullptr) host_(&cEffect_, audioMasterAutomate, index, 0, nullptr, value);
}

void EffectShell::RestoreFactoryProgram() {
  std::memcpy(Record(working_, curProgram_), Record(factory_, curProgram_), static_cast<size_t>(RecordBytes()));
  setProgram(curProgram_);
  updateDisplay();
  InvalidateModifiedIndicator();
}

void EffectShell::RestoreFactoryBank() {
  if (factory_.size() != working_.size()) return;
  working_ = factory_;
  StoreCurrentIndexInBank();  // the bank also holds the current program's number: it stays
  setProgram(curProgram_);
  updateDisplay();
  InvalidateModifiedIndicator();
}

void EffectShell::RevertProgram() {
  std::memcpy(Record(working_, curProgram_), Record(saved_, curProgram_), static_cast<size_t>(RecordBytes()));
  setProgram(curProgram_);
  updateDisplay();
  InvalidateModifiedIndicator();
}

void EffectShell::CopyProgram(int32_t program) {
  if (program < 0 || program >= identity_.numPrograms) return;
  if (program != curProgram_)
    std::memcpy(Record(working_, curProgram_), Record(working_, program), static_cast<size_t>(RecordBytes()));
  setProgram(curProgram_);
  updateDisplay();
}

void EffectShell::StoreCurrentIndexInBank() {
  std::memcpy(NameField(working_, 0) + 24, &curProgram_, sizeof curProgram_);
}

int32_t EffectShell::getChunk(void** data, bool isPreset) {
  if (data == nullptr) return 0;
  if (isPreset) {
    *data = Record(working_, curProgram_);
    return RecordBytes();
  }
  StoreCurrentIndexInBank();
  *data = working_.data();
  return BankBytes();
}

int32_t EffectShell::setChunk(void* data, int32_t size, bool isPreset) {
  // Only chunks of exactly our record or bank size are taken.
  if (data == nullptr) return 0;
  if (isPreset) {
    if (size != RecordBytes()) return 0;
    std::memcpy(Record(working_, curProgram_), data, static_cast<size_t>(size));
  } else {
    if (size != BankBytes()) return 0;
    std::memcpy(working_.data(), data, static_cast<size_t>(size));
    int32_t stored = 0;
    std::memcpy(&stored, NameField(working_, 0) + 24, sizeof stored);
    if (stored >= 0 && stored < identity_.numPrograms) curProgram_ = stored;
  }
  setProgram(curProgram_);
  return 0;
}

}  // namespace framework
