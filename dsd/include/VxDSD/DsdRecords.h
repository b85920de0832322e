// The codec library's records: the file information and the tag record.
#pragma once

#include "VxDSD/DsdInfo.h"
#include "VxDSD/DsdTagRecord.h"
