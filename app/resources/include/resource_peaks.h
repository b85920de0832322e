// String ids of the peak cache's progress captions.
#pragma once

#define IDS_PEAK_LOADING_TEXT 20410
#define IDS_PEAK_BUILDING_TEXT 20411
