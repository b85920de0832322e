#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/PresetFolder.h"
#include "vst2/text.h"

namespace framework {
namespace {

char g_presetFolder[kFolderTextSize];
char g_legacyPresetFolder[kFolderTextSize];

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AppDataFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return {};
}

int32_t ErrorFromErrno(int e) {
  switch (e) {
    case EEXIST: return kErrorAlreadyExists;
    case ENOENT: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorAccessDenied;
    default: return e;
  }
}

void StoreFolder(char* text, const std::string& folder) {
  std::memset(text, 0, kFolderTextSize);
  if (folder.size() < kFolderTextSize) std::memcpy(text, folder.data(), folder.size());
}

}  // namespace

bool ComposePath(char* out, const char* folder, const char* name) {
  const std::size_t a = std::strlen(folder);
  const std::size_t b = std::strlen(name);
  if (a + b + 1 > kFolderTextSize) return false;
  std::memcpy(out, folder, a);
  std::memcpy(out + a, name, b + 1);
  return true;
}

int32_t CreateFolderTree(const char* path, int32_t* error) {
  int32_t scratch = 0;
  if (error == nullptr) error = &scratch;
  *error = 0;
  std::string current = path != nullptr ? path : "";
  while (current.size() > 1 && current.back() == '/') current.pop_back();
  if (current.empty() || current == "/") {
    *error = kErrorAlreadyExists;
    return 0;
  }
  // Walk back to the deepest existing parent, then create forwards.
  std::vector<std::string> missing;
  for (;;) {
    if (::mkdir(current.c_str(), 0777) == 0) break;
    *error = ErrorFromErrno(errno);
    if (*error == kErrorAlreadyExists) return IsDirectory(current) ? 1 : 0;
    if (*error != kErrorPathNotFound) return 0;
    const std::size_t slash = current.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return 0;
    missing.push_back(current.substr(slash + 1));
    current.erase(slash);
  }
  *error = 0;
  while (!missing.empty()) {
    current += '/' + missing.back();
    missing.pop_back();
    if (::mkdir(current.c_str(), 0777) != 0) {
      *error = ErrorFromErrno(errno);
      return 0;
    }
  }
  return 1;
}

void GetPresetFolder() {
  std::string base = AppDataFolder();
  if (base.empty()) {
    StoreFolder(g_presetFolder, {});
    return;
  }
  if (base.back() != '/') base += '/';
  StoreFolder(g_legacyPresetFolder, base + "Brannox/QVT10/EFX/");
  const std::string folder = base + "Brannox/EFX/";
  int32_t error = 0;
  if (folder.size() < kFolderTextSize && (IsDirectory(folder) || CreateFolderTree(folder.c_str(), &error) != 0))
    StoreFolder(g_presetFolder, folder);
  else
    StoreFolder(g_presetFolder, {});
}

const char* PresetFolderPath() { return g_presetFolder; }
const char* LegacyPresetFolderPath() { return g_legacyPresetFolder; }

}  // namespace framework
