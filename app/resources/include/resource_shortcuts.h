// String ids of the shortcut-key files.
#pragma once

// The last word of every section name of a shortcut-key file.
#define IDS_SHORTCUT_WORD 21693
