#include "platform/Beep.h"

#include <QApplication>

#include <canberra.h>

namespace {
BeepRecorder recorder;

// The freedesktop event sound; without a sound device or theme libcanberra
// fails quietly, which is all a refusal sound may do.
void PlayEventSound(const char* eventId)
{
    static ca_context* context = [] {
        ca_context* created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        return created;
    }();
    if (context)
        ca_context_play(context, 0, CA_PROP_EVENT_ID, eventId, nullptr);
}
} // namespace

void SetBeepRecorder(BeepRecorder newRecorder) { recorder = std::move(newRecorder); }

void MessageBeep(unsigned soundType)
{
    if (recorder) {
        recorder(soundType);
        return;
    }
    if (soundType == 0)
        QApplication::beep();
    else
        PlayEventSound("dialog-warning");
}
