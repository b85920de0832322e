#pragma once

namespace vxmp3 {

// The version 1 genre name of number, or null.
const char* GenreName(int number);

}  // namespace vxmp3
