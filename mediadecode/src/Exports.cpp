// Every export is defined in the file of its own job; this unit gives the shared library a source of its own.
#include "MediaDecode/MediaDecode.h"
