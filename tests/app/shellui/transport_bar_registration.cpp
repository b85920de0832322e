// The frames the tests make carry the program's transport bar.
#include "transportbar/TransportBar.h"

namespace {

const bool registered = (RegisterTransportBar(), true);

} // namespace
