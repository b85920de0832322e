// Effect program texts: TAB-separated 16.16 fixed-point decimal integers,
// read field by field. Field 0 is never read; an empty field or one that
// starts with a blank leaves its parameter as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

constexpr std::size_t kProgramFieldSize = 24;   // a field holds at most 23 characters
constexpr std::size_t kProgramReadWindow = 1007; // characters looked at from the offset
constexpr std::size_t kProgramNameSize = 20;     // a name holds at most 19 characters

// The field that starts at offset into field (size bytes, always terminated,
// longer fields cut); the offset just after its TAB, or -1 for the last one.
int GetNextTabField(const char* text, int offset, char* field, std::size_t size = kProgramFieldSize);

// Fields 1..count of a program text: a value for each field that sets its
// parameter, nothing for a skipped or missing one.
std::vector<std::optional<std::int32_t>> ReadProgramFields(const char* text, int count);

// name into out (kProgramNameSize bytes), cut to 19 characters.
void CopyProgramName(char (&out)[kProgramNameSize], const char* name);
