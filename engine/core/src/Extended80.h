// The 80-bit IEEE 754 extended numbers that AIFF stores its sample rate in
// (big-endian: sign and 15-bit exponent, then a 64-bit mantissa with an
// explicit integer bit).
#pragma once

// Zero writes ten zero bytes; values too large for the format write infinity.
void DoubleToExtended80(double value, unsigned char out[10]);

// Zero stays zero; the exponent 0x7FFF reads as infinity.
double Extended80ToDouble(const unsigned char in[10]);
