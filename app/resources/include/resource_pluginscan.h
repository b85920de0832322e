// The plug-in scan's messages.
#pragma once

#define IDS_PLUGIN_UPDATE_INFO 21736
#define IDS_PLUGIN_EXCLUDE_QUESTION 21737
