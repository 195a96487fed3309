#pragma once
// One musical mood: a music source and the mixer snapshot that goes with it. Entering a state
// (through a TriggerByState in the trigger's template) calls playMusic(), which (re)starts the
// music and glides the mixer to the mood in one second. The music mute switch pauses every
// trigger's source where it is, and unmuting carries on from there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Transform;
namespace audio {
class AudioSource;
}
} // namespace engine

class MusicTrigger : public engine::Component {
public:
    // Seconds every mood change takes.
    static constexpr float FromMenuToInGame = 1.0f;
    // The resource folder holding one template per mood.
    static constexpr const char* RESOURCE_FOLDER = "MusicTriggers";

    // Name of the mixer snapshot of this mood.
    std::string snapshot;
    // The music; defaults to the audio source on the same object.
    engine::Ref<engine::audio::AudioSource> source;
    bool playFromBeginning = false;
    bool autoPlay = true;
    // Editor convenience; nothing reads it.
    int m_key = 0;

    // Start-up: one copy of every mood template under `_parent` (the audio manager).
    static void Initialize(engine::Transform* _parent);

    virtual void playMusic();
    // Pauses the source while music is muted, resumes it otherwise.
    void checkMuteStatus();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    engine::audio::AudioSource* musicSource();
};
