// The import converters' progress displays on the shell's wait dialog and
// status-bar pane.
#pragma once

#include "document/ImportProgress.h"

#include <memory>

std::unique_ptr<ImportProgressDisplays> MakeAppImportDisplays();
