/*
 * Renders one Voice into a caller's buffer by adding to whatever the buffer already holds.
 * renderVoice first works out what stays fixed for the note, then takes each sample through
 * oscillator, filter, drive and envelope in that order. Oscillator phase, noise state and filter
 * memory are locals of that one call, so a voice carries nothing over to the next one. The
 * envelope is a pure function of time, which lets envelopeLevel be called on its own.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Small, fast and the same on every machine.
class NoiseSource {
public:
    // A xorshift state of zero would stay zero for good, so seed 0 is swapped for a fixed non-zero
    // value.
    explicit NoiseSource(uint32_t seed) : m_state(seed == 0 ? 0x9e3779b9u : seed) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Dividing by 2^31 gives 0..2, and subtracting 1 centres the noise on zero.
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

// Softens the step of a naive saw or square so high notes do not alias into a hiss.
float polyBlep(float t, float dt) {
    // t is the phase and dt the phase step of one sample, so only the samples next to the wrap are
    // corrected. The result runs from -1 to 0 just after the wrap and from 0 to 1 just before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillator(Wave wave, float phase, float dt, float duty, NoiseSource& noise) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Saw: return 2.0f * phase - 1.0f - polyBlep(phase, dt);
    case Wave::Square: {
        float v = phase < duty ? 1.0f : -1.0f;
        v += polyBlep(phase, dt);
        // Shifts the phase so the falling edge lands on 0, where polyBlep expects a step: with
        // duty 0.25, phase 0.25 becomes fmod(1.0, 1.0) = 0.
        v -= polyBlep(std::fmod(phase + 1.0f - duty, 1.0f), dt);
        return v;
    }
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Noise: return noise.next();
    }
    return 0.0f;
}

// One-pole smoothing for gentle low/high-pass, a biquad when resonance is asked for.
class VoiceFilter {
public:
    VoiceFilter(const Filter& filter, int sampleRate) : m_filter(filter), m_rate(static_cast<float>(sampleRate)) {
        m_resonant = filter.type == FilterType::BandPass || filter.q > 0.0f;
        // Band-pass exists only as a biquad, so it needs a resonance even when the recipe gives
        // none.
        if (m_filter.type == FilterType::BandPass && m_filter.q <= 0.0f) m_filter.q = 1.0f;
    }

    void setCutoff(float hz) {
        // Keeps the cutoff below half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
        const float f = std::clamp(hz, 10.0f, 0.45f * m_rate);
        if (!m_resonant) {
            m_a = 1.0f - std::exp(-kTwoPi * f / m_rate);
            return;
        }
        const float w0 = kTwoPi * f / m_rate;
        const float cosW = std::cos(w0);
        const float alpha = std::sin(w0) / (2.0f * std::max(0.1f, m_filter.q));
        float b0 = 0, b1 = 0, b2 = 0;
        switch (m_filter.type) {
        case FilterType::LowPass:
            b0 = (1.0f - cosW) * 0.5f;
            b1 = 1.0f - cosW;
            b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1.0f + cosW) * 0.5f;
            b1 = -(1.0f + cosW);
            b2 = b0;
            break;
        case FilterType::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterType::None: break;
        }
        // Dividing by a0 here spares process() a division on every sample.
        const float a0 = 1.0f + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2.0f * cosW / a0;
        m_a2 = (1.0f - alpha) / a0;
    }

    float process(float x) {
        if (m_filter.type == FilterType::None) return x;
        if (!m_resonant) {
            m_low += m_a * (x - m_low);
            // The high-pass is what remains once the smoothed signal is taken away.
            return m_filter.type == FilterType::LowPass ? m_low : x - m_low;
        }
        const float y = m_b0 * x + m_z1;
        // m_z1 must be updated first, because it needs the m_z2 left by the previous sample.
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

private:
    Filter m_filter;
    float m_rate;
    bool m_resonant = false;
    float m_a = 1.0f;
    float m_low = 0.0f;
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_z1 = 0, m_z2 = 0;
};

float sweepValue(float from, float to, float u, Sweep sweep) {
    if (to <= 0.0f || to == from) return from;
    // Halfway from 440 to 880 Hz, linear gives 660 and exponential about 622, the musical
    // midpoint.
    return sweep == Sweep::Linear ? from + (to - from) * u : from * std::pow(to / from, u);
}

float adsLevel(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0.0f ? t / e.attack : 1.0f;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * t / e.decay;
    return e.sustain;
}

} // namespace

float envelopeLevel(const Envelope& envelope, float gate, float t) {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return adsLevel(envelope, t);
    const float r = t - gate;
    if (envelope.release <= 0.0f || r >= envelope.release) return 0.0f;
    // The release fades from the level reached when the gate closed, not from sustain. With attack
    // 0.1 and gate 0.05 it starts at 0.5, so a short note does not jump.
    return adsLevel(envelope, gate) * (1.0f - r / envelope.release);
}

void renderVoice(const Voice& voice, const VoicePlacement& where, std::vector<float>& mix, int sampleRate) {
    if (mix.empty() || voice.gain <= 0.0f || where.gain <= 0.0f) return;
    const float rate = static_cast<float>(sampleRate);
    const float gate = voice.length;
    const auto total = static_cast<int64_t>(std::ceil((gate + voice.envelope.release) * rate));
    const auto first = static_cast<int64_t>(std::llround(where.startSeconds * rate));
    const auto size = static_cast<int64_t>(mix.size());
    const float detune = std::pow(2.0f, voice.detune / 1200.0f) * where.pitchFactor;
    const float f0 = voice.frequency * detune;
    const float f1 = voice.frequencyEnd > 0.0f ? voice.frequencyEnd * detune : -1.0f;
    const float sweepTime = voice.sweepTime >= 0.0f ? voice.sweepTime : gate;
    const bool cutoffSweeps = voice.filter.cutoffEnd > 0.0f && voice.filter.cutoffEnd != voice.filter.cutoff;
    // Scales tanh so that a full-scale input still comes out at 1 whatever the drive.
    const float driveNorm = voice.drive > 0.0f ? 1.0f / std::tanh(voice.drive) : 1.0f;
    const float gain = voice.gain * where.gain;

    // An exponential sweep steps by one ratio a sample rather than calling pow() every sample.
    const bool stepSweep = voice.sweep != Sweep::Linear && f1 > 0.0f && f1 != f0 && sweepTime > 0.0f;
    // Held in double because the ratio is very close to 1 and is multiplied in thousands of times.
    const double sweepRatio = stepSweep ? std::pow(static_cast<double>(f1) / f0, 1.0 / (sweepTime * rate)) : 1.0;
    double sweptFrequency = f0;

    NoiseSource noise(where.seed);
    VoiceFilter filter(voice.filter, sampleRate);
    filter.setCutoff(voice.filter.cutoff);
    double phase = 0.0;

    for (int64_t n = 0; n < total; ++n) {
        int64_t index = first + n;
        if (where.wrap) index %= size;
        else if (index >= size) break;

        const float t = static_cast<float>(n) / rate;
        const float u = sweepTime > 0.0f ? std::min(1.0f, t / sweepTime) : 1.0f;
        float frequency = f0;
        if (stepSweep) {
            // Past the sweep time the exact target is used, so the running product cannot drift
            // beyond it.
            frequency = u >= 1.0f ? f1 : static_cast<float>(sweptFrequency);
            sweptFrequency *= sweepRatio;
        } else {
            frequency = sweepValue(f0, f1, u, voice.sweep);
        }
        if (voice.vibrato.rate > 0.0f && voice.vibrato.depth > 0.0f && t >= voice.vibrato.delay) {
            const float wobble = std::sin(kTwoPi * voice.vibrato.rate * (t - voice.vibrato.delay));
            frequency *= std::pow(2.0f, voice.vibrato.depth * wobble / 12.0f);
        }
        // Half a cycle per sample is the highest pitch the rate can carry.
        const float dt = std::min(0.5f, frequency / rate);
        float sample = oscillator(voice.wave, static_cast<float>(phase), dt, voice.duty, noise);
        phase += dt;
        phase -= std::floor(phase);

        // New coefficients cost exp or trigonometry, so a moving cutoff is refreshed only every 16
        // samples.
        if (cutoffSweeps && (n & 15) == 0) {
            filter.setCutoff(sweepValue(voice.filter.cutoff, voice.filter.cutoffEnd, u, Sweep::Exponential));
        }
        sample = filter.process(sample);
        if (voice.drive > 0.0f) sample = std::tanh(voice.drive * sample) * driveNorm;
        mix[static_cast<size_t>(index)] += gain * envelopeLevel(voice.envelope, gate, t) * sample;
    }
}

} // namespace engine::audio
