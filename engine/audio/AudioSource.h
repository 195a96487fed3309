#pragma once
// A sound player on a scene object: one clip at a time, with volume, loop and mixer group.
//
//   auto* whistle = obj->addComponent<engine::audio::AudioSource>();
//   whistle->setClip("RefWhistle");   // assets/sounds/RefWhistle.json
//   whistle->play();
//
// play() always starts the clip from the beginning (or from setTime). With no sound device the
// source keeps its state all the same: isPlaying() is true until the clip would have ended.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine::audio {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void play();
    void pause();   // keeps the position; unpause() continues from it
    void unpause();
    void stop();
    // Sounding now: started, not paused, not at its end. The global pause does not change it.
    bool isPlaying() const;
    bool isPaused() const { return m_state == State::Paused; }

    // A different clip stops the current playback; play() starts the new one.
    void setClip(ClipPtr clip);
    void setClip(std::string_view name); // by name through AudioClips
    const ClipPtr& clip();
    const std::string& clipName() const { return m_clipName; }

    float volume() const { return m_volume; }
    void setVolume(float volume); // 0..1
    // Left (-1) to right (+1); 0 plays the same on both sides. A stereo device is needed.
    float pan() const { return m_pan; }
    void setPan(float pan);
    bool loop() const { return m_loop; }
    void setLoop(bool loop); // takes effect at the next play()
    const std::string& mixerGroup() const { return m_group; }
    void setMixerGroup(std::string group);
    // Music plays on the mixer's reserved music channels, so effects never cut it off.
    bool music() const { return m_music; }
    void setMusic(bool music) { m_music = music; }
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Playback position in seconds.
    float time() const;
    void setTime(float seconds);

    void describe(FieldVisitor& f) override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    friend class AudioSystem;

    void startVoice(double offset);
    void voiceEnded(); // the system's channel finished or was taken
    double position() const;

    State m_state = State::Stopped;
    double m_offset = 0.0;      // position when last (re)started, seconds
    double m_resumedAt = 0.0;   // AudioListener::clock() at that moment
    double m_startOffset = 0.0; // set by setTime() while stopped
    bool m_loopPlaying = false; // the loop flag of the current playback
    int m_channel = -1;
    bool m_warnedNoClip = false;

    std::string m_clipName;
    ClipPtr m_clip;
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    bool m_loop = false;
    std::string m_group;
    bool m_music = false;
    bool m_playOnAwake = false;
};

} // namespace engine::audio
