// Reading, writing, deleting and listing the values of a registry key.
#include "RegistryStore.h"

#include <algorithm>
#include <cstring>

using namespace winbase;
using namespace winbase::registry;

namespace {

// The size query and the copy that RegQueryValueExA and RegEnumValueA share.
LSTATUS CopyValue(const Value& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (type)
        *type = value.type;
    if (dataSize == nullptr)
        return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(value.bytes.size());
    const DWORD room = *dataSize;
    *dataSize = needed;
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    std::memcpy(data, value.bytes.data(), value.bytes.size());
    return ERROR_SUCCESS;
}

struct NamedValue {
    std::string name;
    Value value;
};

// Lines that hold no value of ours, and repeats of a name, are not values.
std::vector<NamedValue> ValuesOf(const IniDocument& document, const std::string& section)
{
    std::vector<NamedValue> values;
    for (const std::string& encoded : document.Keys(section)) {
        const bool repeated = std::any_of(values.begin(), values.end(), [&](const NamedValue& seen) {
            return SameName(EncodeValueName(seen.name), encoded);
        });
        if (repeated)
            continue;
        if (auto value = DecodeValue(*document.Value(section, encoded)))
            values.push_back({DecodeName(encoded), std::move(*value)});
    }
    return values;
}

} // namespace

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    std::string path;
    if (const LSTATUS status = PathOfKey(key, path); status != ERROR_SUCCESS)
        return status;
    return ReadStore([&](const IniDocument& document) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, path); alive != ERROR_SUCCESS)
            return alive;
        const auto text = document.Value(EncodeKeyPath(path), EncodeValueName(valueName ? valueName : ""));
        const auto value = text ? DecodeValue(*text) : std::nullopt;
        return value ? CopyValue(*value, type, data, dataSize) : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (data == nullptr && dataSize != 0)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    if (const LSTATUS status = PathOfKey(key, path); status != ERROR_SUCCESS)
        return status;
    Value value;
    value.type = type;
    if (dataSize != 0)
        value.bytes.assign(reinterpret_cast<const char*>(data), dataSize);
    return EditStore([&](IniDocument& document, bool& changed) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, path); alive != ERROR_SUCCESS)
            return alive;
        changed = document.Set(EncodeKeyPath(path), EncodeValueName(valueName ? valueName : ""), EncodeValue(value));
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    std::string path;
    if (const LSTATUS status = PathOfKey(key, path); status != ERROR_SUCCESS)
        return status;
    return EditStore([&](IniDocument& document, bool& changed) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, path); alive != ERROR_SUCCESS)
            return alive;
        changed = document.RemoveKey(EncodeKeyPath(path), EncodeValueName(valueName ? valueName : ""));
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize)
{
    if (valueName == nullptr || valueNameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    if (const LSTATUS status = PathOfKey(key, path); status != ERROR_SUCCESS)
        return status;
    return ReadStore([&](const IniDocument& document) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, path); alive != ERROR_SUCCESS)
            return alive;
        const std::vector<NamedValue> values = ValuesOf(document, EncodeKeyPath(path));
        if (index >= values.size())
            return ERROR_NO_MORE_ITEMS;
        const NamedValue& entry = values[index];
        if (entry.name.size() >= *valueNameSize)
            return ERROR_MORE_DATA;
        const LSTATUS copied = CopyValue(entry.value, type, data, dataSize);
        if (copied == ERROR_SUCCESS || copied == ERROR_MORE_DATA) {
            std::memcpy(valueName, entry.name.c_str(), entry.name.size() + 1);
            *valueNameSize = static_cast<DWORD>(entry.name.size());
        }
        return copied;
    });
}
