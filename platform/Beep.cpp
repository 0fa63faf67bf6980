#include "platform/Beep.h"

#include <QApplication>

#include <canberra.h>
#include <dlfcn.h>

namespace {
BeepRecorder recorder;

// The freedesktop event sound through libcanberra. The library (and the sound
// libraries it pulls in) is loaded at the first such sound, not at start-up;
// without it, a sound device or a sound theme the sound fails quietly, which is
// all a refusal sound may do.
void PlayEventSound(const char* eventId)
{
    using Create = int (*)(ca_context**);
    using Play = int (*)(ca_context*, uint32_t, ...);
    static Play play = nullptr;
    static ca_context* context = [] {
        void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return static_cast<ca_context*>(nullptr);
        auto create = reinterpret_cast<Create>(dlsym(library, "ca_context_create"));
        play = reinterpret_cast<Play>(dlsym(library, "ca_context_play"));
        ca_context* created = nullptr;
        if (!create || !play || create(&created) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        return created;
    }();
    if (context)
        play(context, 0, CA_PROP_EVENT_ID, eventId, nullptr);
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
