// String ids of the playback and recording engine.
#pragma once

// Start results: string 21301 - code.
#define IDS_OPERATION_ERROR_BASE 21301
#define IDS_RECORD_WRITE_FAILED 21317
// An offline render too long for the preview slot's offline effect (start result -17).
#define IDS_RENDER_TOO_LONG_FOR_EFFECT 21767
