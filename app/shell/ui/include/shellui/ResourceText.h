// A text of the string table in the user-interface language.
#pragma once

#include "winui/CString.h"

#include <string>

inline std::string LoadResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}
