// Each restoration effect made and destroyed a thousand times leaves no
// memory, no thread and no message manager behind.
#include "BuiltinRecord.h"

#include "restoration/RestorationEntries.h"

using namespace builtin_test;

TEST(RestorationLifetime, DeBuzzer)
{
    ExpectCleanLifetimes(DeBuzzer_VSTEntry, 1000);
}

TEST(RestorationLifetime, DeClicker)
{
    ExpectCleanLifetimes(DeClicker_VSTEntry, 1000);
}

TEST(RestorationLifetime, DeNoiser)
{
    ExpectCleanLifetimes(DeNoiser_VSTEntry, 1000);
}
