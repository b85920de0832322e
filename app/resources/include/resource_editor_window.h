// Texts of the wave editor window.
#pragma once

#define IDR_WAVE_EDITOR 9200
#define IDS_EDITOR_SAVE_CHANGES 24601
#define IDS_EDITOR_SAVE_FAILED 24602
#define IDS_EDITOR_SAVE_FILTER 24603
