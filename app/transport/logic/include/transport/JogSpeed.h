// The jog dial's speed law: a knob position of -420..420 to a signed speed,
// snapped to round speeds unless Shift is held.
#pragma once

// 1.01^(|x| - 210) with the sign of x; 0 at the centre.
float JogSpeedAtPosition(int position);
// The first round speed whose tolerance holds |speed|, with its sign; else speed.
float SnapJogSpeed(float speed);
