// What is wrong with an AIFF, AU or WAVE header that a reader refused, for a
// refusal that names it instead of blaming a missing file or a full disk.
#pragma once

#include <cstdint>

enum class HeaderProblem {
    None,          // nothing found that the checks know
    EndsInHeader,  // the file ends before its header does
    DataOffset,    // the audio data starts inside the header or past the end
    DataCut,       // the header declares more audio data than the file holds
    NoFormat,      // no format chunk ("COMM", "fmt ")
    NoData,        // no audio data chunk ("SSND", "data")
    Encoding,      // an AU encoding the readers do not take (value: the code)
    SampleSize,    // a sample size the readers do not take (value: the bits)
    NoChannels,
    Rate,          // a sampling rate of 0 or out of range
    CodecData,     // the codec data after an ADPCM format record
};

struct HeaderProblemFound {
    HeaderProblem problem = HeaderProblem::None;
    std::int64_t value = 0;
};

// Reads only the header of the file at path; files of other kinds give None.
HeaderProblemFound FindHeaderProblem(const char* path);
