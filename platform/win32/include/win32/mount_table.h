// Fields of the kernel's mount tables (/proc/self/mounts, mountinfo).
#pragma once

#include <string>

// The tables write a blank, tab, newline and backslash inside a field as an
// octal escape (\040, \011, \012, \134); this gives the field's own text.
std::string UnescapeMountField(const std::string& field);
