// Ids of the decode-format and raw-format dialogs.
#pragma once

#define IDD_DECODE_FORMAT 344
#define IDC_DECODE_16BIT 1031
#define IDC_DECODE_24BIT 1032
#define IDC_DECODE_32BIT 1033
#define IDC_DECODE_RATE 1036

#define IDD_RAW_FORMAT 164
#define IDC_RAW_8BIT 1040
#define IDC_RAW_16BIT 1041
#define IDC_RAW_24BIT 1042
#define IDC_RAW_MONO 1043
#define IDC_RAW_STEREO 1044
#define IDC_RAW_RATE 1045
#define IDC_RAW_LITTLE_ENDIAN 1652
#define IDC_RAW_BIG_ENDIAN 1653
