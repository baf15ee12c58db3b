#include "platform/NotifyWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrova {
namespace {

constexpr std::uint32_t kFrames = 61740;
constexpr std::size_t kHeaderSize = 44;

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

class NotifyWaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wave_ = MakeNotifyWave();
        ASSERT_EQ(wave_.size(), kHeaderSize + kFrames * 4);
        for (std::size_t at = kHeaderSize; at < wave_.size(); at += 2) {
            samples_.push_back(static_cast<std::int16_t>(LittleEndian(wave_, at, 2)));
        }
    }

    std::int16_t Left(std::size_t frame) const { return samples_[2 * frame]; }
    std::int16_t Right(std::size_t frame) const { return samples_[2 * frame + 1]; }

    // Strength of one frequency in a stretch of the left channel (the Goertzel filter), to
    // tell which note sounds when.
    double Strength(double frequency, double fromSeconds, double seconds) const {
        const std::size_t first = static_cast<std::size_t>(fromSeconds * 44100);
        const std::size_t count = static_cast<std::size_t>(seconds * 44100);
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / 44100);
        double previous = 0, beforePrevious = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            const double current = Left(i) + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        return std::sqrt(previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious) /
               static_cast<double>(count);
    }

    std::string wave_;
    std::vector<std::int16_t> samples_;
};

TEST_F(NotifyWaveTest, HeaderDescribesPcmStereo44100Hz16Bit) {
    EXPECT_EQ(wave_.substr(0, 4), "RIFF");
    EXPECT_EQ(LittleEndian(wave_, 4, 4), wave_.size() - 8);
    EXPECT_EQ(wave_.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(wave_, 16, 4), 16u);      // fmt chunk size
    EXPECT_EQ(LittleEndian(wave_, 20, 2), 1u);       // PCM
    EXPECT_EQ(LittleEndian(wave_, 22, 2), 2u);       // channels
    EXPECT_EQ(LittleEndian(wave_, 24, 4), 44100u);   // frames per second
    EXPECT_EQ(LittleEndian(wave_, 28, 4), 176400u);  // bytes per second
    EXPECT_EQ(LittleEndian(wave_, 32, 2), 4u);       // block align
    EXPECT_EQ(LittleEndian(wave_, 34, 2), 16u);      // bits per sample
    EXPECT_EQ(wave_.substr(36, 4), "data");
    EXPECT_EQ(LittleEndian(wave_, 40, 4), kFrames * 4);
}

TEST_F(NotifyWaveTest, SoundIsAudibleAndNeverClips) {
    int peak = 0;
    for (std::int16_t sample : samples_) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 32767 / 4);       // loud enough to notice
    EXPECT_LT(peak, 32767 * 9 / 10);  // with headroom; no sample at the rail
}

TEST_F(NotifyWaveTest, StartsAndEndsInSilenceSoItDoesNotClick) {
    EXPECT_EQ(Left(0), 0);
    EXPECT_LE(std::abs(Left(1)), 2000);  // a fast attack, not a jump
    EXPECT_EQ(Left(kFrames - 1), 0);
    for (std::size_t frame = kFrames - 100; frame < kFrames; ++frame) {
        EXPECT_LE(std::abs(Left(frame)), 100) << frame;
    }
}

TEST_F(NotifyWaveTest, BothChannelsCarryTheSameSound) {
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(Left(frame), Right(frame)) << frame;
    }
}

TEST_F(NotifyWaveTest, LowNoteComesFirstThenTheHighOne) {
    // Before the second note: 880 Hz dominates and 1320 Hz is absent.
    EXPECT_GT(Strength(880, 0.02, 0.1), 10 * Strength(1320, 0.02, 0.1));
    // Once it sounds: 1320 Hz is the stronger, the first note having decayed.
    EXPECT_GT(Strength(1320, 0.2, 0.1), Strength(880, 0.2, 0.1));
    EXPECT_GT(Strength(1320, 0.2, 0.1), 1000);
}

TEST_F(NotifyWaveTest, SameBytesEveryCall) {
    EXPECT_TRUE(MakeNotifyWave() == wave_);
}

}  // namespace
}  // namespace kestrova
