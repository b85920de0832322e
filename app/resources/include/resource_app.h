// Ids of the application object's strings: start-up, hand-over, opening
// files and the work-folder check.
#pragma once

#define IDS_SECOND_INSTANCE_IN_USE 21111
#define IDS_RESELECT_TEMP_FOLDER 21112
#define IDS_RECENT_FILE_MISSING 21139
#define IDS_FILE_NOT_FOUND 21321
#define IDS_FILE_TOO_BIG 21328
#define IDS_OPEN_PATH_TOO_LONG 21329
#define IDS_PROGRAM_FOLDER_TOO_LONG 21330
#define IDS_TEMP_FOLDER_NO_PERMISSION 21515
#define IDS_TEMP_FOLDER_FAILED 21516
