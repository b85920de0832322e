// CD write data files (".tls"): a whole CD layout as an INI file, read into
// the track list and written from it.
#pragma once

#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdTrackList.h"

#include <functional>

#include <string>
#include <vector>

// One problem met while reading, shown by the window one message box each.
struct CdWriteDataProblem {
    int messageId = 0; // 21354 version, 21355 missing file, 21356 part, 21357 format
    std::string path;
    int divideNumber = 0;
};

struct CdWriteDataResult {
    int ok = 0;
    std::vector<CdWriteDataProblem> problems;
};

constexpr const char* kCdWriteDataVersionKey = "Quorlen CDWriteData Ver";
constexpr const char* kCdWriteDataVersion = "2.0";
constexpr int kCdWriteDataMaxItems = 99;

// True for an empty version and for a number up to the one this system writes.
bool IsReadableCdWriteDataVersion(const std::string& version);

// Replaces the list with the file's layout; each item that cannot be used is
// reported and skipped.
// probe measures each source (the program passes one that also decodes).
using CdSourceProbe = std::function<bool(const std::string& path, CdSourceInfo* info)>;
// Cuts a divided item's part out of its source: the part file, or empty
// (the item is then reported with 21356). Without one every divided item is
// reported so.
using CdPartCutter = std::function<std::string(const CdTrackNode& node)>;
CdWriteDataResult ReadCdWriteDataFile(const std::string& path, CdTrackList& list,
                                      const CdSourceProbe& probe = GetCdSourceInfo,
                                      const CdPartCutter& cutPart = {});

// What a file's entry in the track-list history is called: its CD title, or
// its file name without extension. False for a version this system cannot read.
bool ReadCdWriteDataCaption(const std::string& path, std::string* caption);

// Writes the list as a new CD write data file; false when it cannot be written.
bool WriteCdWriteDataFile(const std::string& path, const CdTrackList& list);
