// The registry: keys and typed values of the current user and of the machine,
// kept in one INI-format file of the per-user settings folder,
// "$XDG_CONFIG_HOME/Brannox/QuorlenAce64/registry.ini" (else ~/.config/...).
//
// Each key is a section named by its full path ("[HKEY_CURRENT_USER\Software\x]"),
// each value a line of that section: name=dword:0000000a, name="text",
// name=hex:01,ff (REG_BINARY) or name=hex(N):... (any other type, or bytes that
// do not fit the plain forms), so every value reads back with its own type and
// bytes. "@" names the default value. Names compare without regard to ASCII case.
//
// Every call reads the file and every change rewrites it at once, so several
// threads and processes see one registry. Access masks and key options are
// accepted; every handle may read and write (one user owns the file), and no
// key is volatile. No last-write times are kept: enumerations report zero.
#pragma once

#include "win32/files.h"
#include "win32/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_OPTION_VOLATILE 0x00000001u
#define REG_CREATED_NEW_KEY 0x00000001u
#define REG_OPENED_EXISTING_KEY 0x00000002u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

// Results besides those of win32/errors.h.
#define ERROR_BAD_PATHNAME 161L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L

// Sub-key paths are components joined by '\'; a leading '\' or an empty
// component gives ERROR_BAD_PATHNAME, one trailing '\' is allowed. A null or
// empty sub-key opens the given key again. A key's parents are created with it.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                        SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCloseKey(HKEY key);

// A null data pointer asks for the size only; a buffer too small gives
// ERROR_MORE_DATA with the size needed. String sizes count their NUL.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Stores the bytes exactly as given, whatever the type claims.
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);
// Fails with ERROR_ACCESS_DENIED while the key has sub-keys; an empty sub-key
// deletes the given key itself (never a root). Handles left open on a deleted
// key then give ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);

// Sub-keys in case-insensitive order of their names; values in the order they
// were first set. Name sizes are in characters: on input the buffer with its
// NUL, on success the name without it. ERROR_NO_MORE_ITEMS past the last one.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                      LPDWORD classSize, FILETIME* lastWrite);
LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);
