// The output formats of the batch conversion step: the codes a step keeps,
// the texts the format list shows, and the files the run writes for them.
#pragma once

#include <string>
#include <vector>

enum ConvertFormatCode : int {
    CONVERT_WAV = 0,
    CONVERT_QRW = 5,
    CONVERT_WMA = 6,
    CONVERT_MP3 = 7,
    CONVERT_AAC = 8,
    CONVERT_FLAC = 9,
    CONVERT_3GP = 10,
    CONVERT_3G2 = 11,
    CONVERT_OGG = 13,
    CONVERT_AU = 14,
    CONVERT_AIFF = 15,
    CONVERT_DSF = 17,
    CONVERT_DFF = 18,
    CONVERT_WSD = 19,
};

struct ConvertFormat {
    int code;
    const char* listText;
    const char* extension;
};

// The list in its order; Windows Media only where its runtime is.
std::vector<ConvertFormat> ConvertFormatList(bool withWindowsMedia);
std::vector<ConvertFormat> ConvertFormatList();
// The list text of the code in the current list, empty when not offered.
std::string GetConvertFormatName(int code);
// The output file's extension for the code (".wav" for one not known).
std::string ConvertFormatExtension(int code);
