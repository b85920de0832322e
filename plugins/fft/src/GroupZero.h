// Whether a pass keeps its group 0 (the twiddle of 1) off the table whatever
// its shape: a twiddle policy whose table cannot serve that group says so
// with kUntwiddledGroupZero. Radix-4 passes then run it untwiddled, radix-8
// passes by the policy's GroupZero.
#pragma once

namespace fft {

template <class Tw>
constexpr bool UntwiddledGroupZero() {
  if constexpr (requires { Tw::kUntwiddledGroupZero; })
    return Tw::kUntwiddledGroupZero;
  else
    return false;
}

}  // namespace fft
