// The ID3 version 1 genre list with its common extension: 148 names, from
// 0 "Blues" to 147 "SynthPop".
#pragma once

namespace vxoutside {

constexpr int kId3v1GenreCount = 148;
// The name of number, or null outside the list.
const char* Id3v1GenreName(int number);

}  // namespace vxoutside
