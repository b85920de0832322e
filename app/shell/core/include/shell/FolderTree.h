// Creating a folder together with every missing parent.
#pragma once

#include "win32/types.h"

struct SECURITY_ATTRIBUTES;

// TRUE when the folder exists afterwards; *error is 0 or the system error
// (183 for the root "/", which is reported as FALSE).
BOOL CreateFolderTree(LPCSTR path, SECURITY_ATTRIBUTES* security, DWORD* error);
