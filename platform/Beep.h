#pragma once
// The system's sounds by their sound-type values: 0 is the default beep; any
// other value (the key filter uses 120) gets a second, distinguishable signal.

#include <functional>

void MessageBeep(unsigned soundType);

// Tests hear the sounds here instead of the speaker; an empty recorder restores
// the real sounds.
using BeepRecorder = std::function<void(unsigned soundType)>;
void SetBeepRecorder(BeepRecorder recorder);
