#include "editor/DsdTag.h"

void ClearWaveTagInfo(DSD_TAG* tag)
{
    if (tag)
        tag->Clear();
}
