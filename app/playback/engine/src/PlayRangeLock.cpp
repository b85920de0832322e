#include "PlayRangeLock.h"

CQVTCritSec& PlayRangeLock()
{
    static CQVTCritSec lock;
    return lock;
}
