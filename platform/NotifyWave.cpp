#include "platform/NotifyWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kestrova {
namespace {

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFrames = 61740;  // 1.4 seconds
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kDataSize = kFrames * kBlockAlign;
constexpr std::uint16_t kPcmFormat = 1;

constexpr double kPi = 3.14159265358979323846;

struct BellTone {
    double startSeconds;
    double frequency;
};

// Two notes a fifth apart, the second struck while the first still rings.
constexpr BellTone kTones[] = {{0.0, 880.0}, {0.16, 1320.0}};
constexpr double kToneAmplitude = 0.35;   // both at their peak stay near 0.7 of full scale
constexpr double kOvertone = 0.25;        // a touch of the octave makes it a bell, not a beep
constexpr double kAttackSeconds = 0.004;  // fast, but not a click
constexpr double kDecaySeconds = 0.28;    // time for the envelope to fall to 1/e
constexpr double kFadeOutSeconds = 0.05;  // brings the tail exactly to zero

double ToneAt(const BellTone& tone, double t) {
    const double since = t - tone.startSeconds;
    if (since < 0) {
        return 0;
    }
    const double envelope =
        std::min(1.0, since / kAttackSeconds) * std::exp(-since / kDecaySeconds);
    const double phase = 2 * kPi * tone.frequency * since;
    return envelope * (std::sin(phase) + kOvertone * std::sin(2 * phase));
}

double SampleAt(std::uint32_t frame) {
    const double t = static_cast<double>(frame) / kSampleRate;
    double value = 0;
    for (const BellTone& tone : kTones) {
        value += kToneAmplitude * ToneAt(tone, t);
    }
    const double framesLeft = static_cast<double>(kFrames - 1 - frame);
    return value * std::min(1.0, framesLeft / (kFadeOutSeconds * kSampleRate));
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::string MakeNotifyWave() {
    std::string wave;
    wave.reserve(44 + kDataSize);
    wave += "RIFF";
    AppendLittleEndian(wave, 36 + kDataSize, 4);  // everything after this field
    wave += "WAVE";
    wave += "fmt ";
    AppendLittleEndian(wave, 16, 4);
    AppendLittleEndian(wave, kPcmFormat, 2);
    AppendLittleEndian(wave, kChannels, 2);
    AppendLittleEndian(wave, kSampleRate, 4);
    AppendLittleEndian(wave, kSampleRate * kBlockAlign, 4);
    AppendLittleEndian(wave, kBlockAlign, 2);
    AppendLittleEndian(wave, kBitsPerSample, 2);
    wave += "data";
    AppendLittleEndian(wave, kDataSize, 4);

    for (std::uint32_t frame = 0; frame < kFrames; ++frame) {
        const auto sample = static_cast<std::int16_t>(std::lround(SampleAt(frame) * 32767.0));
        for (int channel = 0; channel < kChannels; ++channel) {
            AppendLittleEndian(wave, static_cast<std::uint16_t>(sample), 2);
        }
    }
    return wave;
}

}  // namespace kestrova
