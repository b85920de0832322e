// String ids of the playback and recording engine.
#pragma once

// Start results: string 21301 - code.
#define IDS_OPERATION_ERROR_BASE 21301
#define IDS_RECORD_WRITE_FAILED 21317
