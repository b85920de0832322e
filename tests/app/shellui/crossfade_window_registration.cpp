// The frames the tests make open the program's cut/paste cross-fade window.
#include "dialogs/CutPasteCrossfadeDialog.h"

namespace {

const bool registered = (RegisterCutPasteCrossfadeWindow(), true);

} // namespace
