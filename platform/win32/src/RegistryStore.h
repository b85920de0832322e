// The registry file behind the Reg* calls: how keys and values are written in
// it, how it is read and changed under a lock, and the handles of open keys.
#pragma once

#include "IniDocument.h"
#include "win32/errors.h"
#include "win32/registry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winbase::registry {

// Key paths are "ROOT\component\..." with the components as the caller spelled them.
std::string EncodeKeyPath(std::string_view path); // the section name of a key
std::string EncodeValueName(std::string_view name); // "" (the default value) is "@"
std::string DecodeName(std::string_view encoded);   // one key component or a value name

struct Value {
    DWORD type = REG_NONE;
    std::string bytes;
};
std::string EncodeValue(const Value& value);
// nullopt for text that is no value of ours (a hand-edited line); such lines are ignored.
std::optional<Value> DecodeValue(std::string_view text);

// The key model over the file: a key exists when its section or a section of
// one of its sub-keys exists, so a hand-written file may leave parents out.
bool KeyExists(const IniDocument& document, std::string_view path);
std::vector<std::string> SubKeyNames(const IniDocument& document, std::string_view path);
// Adds the sections of the key and its missing parents; true when any was added.
bool AddKey(IniDocument& document, std::string_view path);

// The file under the store's lock: a read sees one whole version of it; an
// edit is kept when the callback succeeds and reports a change.
LSTATUS ReadStore(const std::function<LSTATUS(const IniDocument&)>& read);
LSTATUS EditStore(const std::function<LSTATUS(IniDocument&, bool& changed)>& edit);

// Handles: the two roots are fixed values, every other key a kernel object.
bool IsRootPath(std::string_view path);
LSTATUS PathOfKey(HKEY key, std::string& path);
// base joined with a caller's sub-key path, checked as RegCreateKeyExA says.
LSTATUS JoinSubKey(const std::string& base, LPCSTR subKey, std::string& path);
HKEY OpenKeyHandle(std::string path);
bool CloseKeyHandle(HKEY key);

// A key that was deleted while a handle to it stayed open.
inline LSTATUS CheckKeyAlive(const IniDocument& document, const std::string& path)
{
    return IsRootPath(path) || KeyExists(document, path) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

} // namespace winbase::registry
