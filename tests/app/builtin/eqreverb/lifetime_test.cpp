// The equaliser, limiter and reverb each made and destroyed a hundred times
// leave no memory, no thread and no message manager behind.
#include "BuiltinRecord.h"

#include "eqreverb/EQReverbEntries.h"

using namespace builtin_test;

TEST(EQReverbLifetime, EQ)
{
    ExpectCleanLifetimes(EQ_VSTEntry, 100);
}

TEST(EQReverbLifetime, Limiter)
{
    ExpectCleanLifetimes(Limiter_VSTEntry, 100);
}

TEST(EQReverbLifetime, Reverb)
{
    ExpectCleanLifetimes(Reverb_VSTEntry, 100);
}
