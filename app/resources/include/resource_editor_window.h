// Texts of the wave editor window.
#pragma once

#define IDS_EDITOR_SAVE_CHANGES 24601
#define IDS_EDITOR_SAVE_FAILED 24602
#define IDS_EDITOR_SAVE_FILTER 24603
