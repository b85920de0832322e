// The probe's questioning of a VST 3 module: one record for each audio class
// that opens and processes, none when the factory tells no extended class
// information, since then no class reads as an audio class.
#include "Vst3Probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Vst3Probe, EachProcessingAudioClassGivesOneRecord)
{
    std::vector<probe::ProbeRecord> records;
    ASSERT_TRUE(QuestionVst3Module(QA_GAIN3_BUNDLE, &records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "QA Gain3");
    EXPECT_EQ(records[0].kind, 0);
    EXPECT_EQ(records[0].subCategories, "Fx|Dynamics");
    EXPECT_EQ(records[1].name, "QA Synth3");
    EXPECT_EQ(records[1].kind, 1);
}

#ifdef QA_DPF_GAIN_BUNDLE
TEST(Vst3Probe, AThirdMakersModuleIsDescribedByItsOwnFactory)
{
    std::vector<probe::ProbeRecord> records;
    ASSERT_TRUE(QuestionVst3Module(QA_DPF_GAIN_BUNDLE, &records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "QA DpfGain");
    EXPECT_EQ(records[0].vendor, "QA Third Makers");
    EXPECT_EQ(records[0].subCategories, "Fx|Dynamics");
    EXPECT_EQ(records[0].kind, 0);
}
#endif

TEST(Vst3Probe, AFactoryWithoutExtendedClassInformationGivesACountOfNothing)
{
    std::vector<probe::ProbeRecord> records{probe::ProbeRecord{}};
    EXPECT_TRUE(QuestionVst3Module(QA_FIRST_FACTORY3_BUNDLE, &records));
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(QuestionVst3Module(std::string(QA_GAIN3_BUNDLE) + "-missing", &records));
}

} // namespace
