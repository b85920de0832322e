// Each restoration effect made and destroyed a hundred times leaves no
// memory, no thread and no message manager behind. A hundred rounds, not the
// thousand of the lighter effects: every instance sets up large analysis
// buffers, and a leak or a thread left behind shows in the first rounds.
#include "BuiltinRecord.h"

#include "restoration/RestorationEntries.h"

using namespace builtin_test;

TEST(RestorationLifetime, DeBuzzer)
{
    ExpectCleanLifetimes(DeBuzzer_VSTEntry, 100);
}

TEST(RestorationLifetime, DeClicker)
{
    ExpectCleanLifetimes(DeClicker_VSTEntry, 100);
}

TEST(RestorationLifetime, DeNoiser)
{
    ExpectCleanLifetimes(DeNoiser_VSTEntry, 100);
}
