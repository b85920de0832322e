// Questioning one VST 3 module: every audio class that opens and can
// process is described by one record.
#pragma once

#include "probe/ProbeRecord.h"

#include <string>
#include <vector>

// false when the module did not load, has no factory or no classes: then
// nothing is to be published. Otherwise the records made, possibly none.
bool QuestionVst3Module(const std::string& path, std::vector<probe::ProbeRecord>* records);
