// Resource ids of the wave editor's panes.
#pragma once

#define IDS_MINUS_INFINITY 21701
