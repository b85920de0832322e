// File and folder names made from track and album texts.
#pragma once

#include <cstdint>
#include <string>

// Each of \ / : * ? " < > | becomes its full-width form; true when any was
// found. Without an out string only the test is made.
bool MakeSafeFileName(const std::string& text, std::string* out);
// Message 21702 followed by a line break and the nine characters, each with a blank.
std::string ForbiddenCharsMessage(const std::string& message21702);
// As MakeSafeFileName, and a name that is only dots, or ends in dots or
// blanks, has those replaced, so a disc's texts never name "." or "..".
std::string MakeSafeFolderName(const std::string& text);

// The nearest multiple of one CD sector (588 frames); halves round up.
std::uint32_t RoundToCdFrame(std::uint32_t frames);
