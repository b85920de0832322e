// Which mount a track's file lies on decides whether the user is warned.
#include "cdui/SlowDrive.h"

#include <gtest/gtest.h>

namespace {

constexpr char kMounts[] = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                           "30 22 0:40 / /mnt/share rw - nfs4 server:/export rw\n"
                           "31 30 8:2 / /mnt/share/local rw - ext4 /dev/sdb1 rw\n"
                           "32 22 11:0 / /media/My\\040Disc ro - iso9660 /dev/sr0 ro\n"
                           "33 22 0:41 / /mnt/sharexyz rw - tmpfs tmpfs rw\n"
                           "34 22 0:42 / /srv rw - cifs //host/music rw\n"
                           "35 22 0:43 / /srv rw - ext4 /dev/sdc1 rw\n";

TEST(SlowDriveTest, TheDeepestMountHoldingThePathDecides)
{
    const struct {
        const char* path;
        SlowDrive expected;
    } cases[] = {
        {"/home/a.wav", SlowDrive::None},
        {"/mnt/share/a.wav", SlowDrive::Network},
        {"/mnt/share/local/a.wav", SlowDrive::None},
        {"/mnt/sharexyz/a.wav", SlowDrive::None},
        {"/media/My Disc/track01.wav", SlowDrive::CdRom},
        {"/srv/a.wav", SlowDrive::None}, // the later mount over the same point hides the share
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlowDriveOf(c.path, kMounts), c.expected) << c.path;
    EXPECT_EQ(SlowDriveOf("/a.wav", ""), SlowDrive::None);
}

} // namespace
