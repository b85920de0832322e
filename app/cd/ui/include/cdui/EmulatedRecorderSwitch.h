// With QA_CD_EMULATED_RECORDER=1 in the environment the program's only CD
// recorder is the emulated one, so a burn can be tried without a drive;
// QA_CD_EMULATED_UNREADABLE names a frame that then reads as damaged.
#pragma once

void InstallEmulatedRecorderWhenAsked();
