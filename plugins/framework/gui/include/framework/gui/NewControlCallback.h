// How the newer kit's controls report a change: (control id, value, user).
#pragma once

namespace framework {

using NewControlChangeCallback = void (*)(int id, float value, void* user);

}  // namespace framework
