// The effect program store's files: the input up to its first NUL is a
// category's "PROGRAM.LST", the rest its program "A.PGM" (and, for names
// the list gives, nothing else exists). Whatever they hold, every program
// read keeps its name and text within the record's bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FuzzFolder.h"
#include "pluginhostui/EffectProgramStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  const std::string category = "EFX/" + std::string(EffectProgramStore::kCategoryNames[0]);
  std::filesystem::create_directories(folder.path() + category);
  const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t listSize = nul ? static_cast<std::size_t>(nul - data) : size;
  folder.Put(category + "/PROGRAM.LST", data, listSize);
  const std::size_t rest = nul ? size - listSize - 1 : 0;
  folder.Put(category + "/A.PGM", nul ? nul + 1 : data, rest);
  EffectProgramStore store(folder.path(), "");
  const std::string name = EffectProgramStore::kCategoryNames[0];
  const int count = store.GetProgramCount(name);
  if (count < 0 || count > EffectProgramCategory::kMaxPrograms) std::abort();
  for (int i = 0; i < count; ++i) {
    std::string programName, text;
    if (store.GetProgram(name, i, &programName, &text) < 0) std::abort();
    if (programName.size() > 255 || text.size() > 255) std::abort();
  }
  return 0;
}
