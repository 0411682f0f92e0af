// The WAV writer and reader agree, and the reader refuses what it cannot play.
#include <gtest/gtest.h>

#include "content/audio/WavWriter.h"
#include "platform/WavFile.h"

using namespace content::audio;

TEST(WavWriter, StereoRoundTripKeepsRateChannelsAndClampedSamples) {
    const std::string bytes = EncodeWav({{0.0f, 0.5f, 2.0f}, {-0.5f, -1.0f, -3.0f}}, 22050);
    EXPECT_EQ(bytes.size(), 44u + 3 * 4);
    platform::WavSound wav;
    std::string error;
    ASSERT_TRUE(platform::ParseWav(bytes, wav, error)) << error;
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, -16384, 16384, -32767, 32767, -32767}));
    EXPECT_THROW(EncodeWav({{0.0f}, {0.0f, 0.0f}}, 44100), std::invalid_argument);
}

TEST(WavReader, ReadsEightBitAndRefusesBrokenFiles) {
    std::string eight = EncodeMonoWav({0.0f, 0.0f}, 11025);
    // Rewrite as 8-bit: block align 1, 8 bits, two unsigned samples.
    eight[32] = 1;
    eight[34] = 8;
    eight[40] = 2;
    eight.resize(46);
    eight[44] = static_cast<char>(0xFF);
    eight[45] = 0;
    platform::WavSound wav;
    std::string error;
    ASSERT_TRUE(platform::ParseWav(eight, wav, error)) << error;
    EXPECT_EQ(wav.bitsPerSample, 8);
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{127 << 8, -128 << 8}));

    const std::string good = EncodeMonoWav({0.1f, 0.2f}, 44100);
    std::string noFormat = good;
    noFormat.replace(12, 4, "junk");
    std::string compressed = good;
    compressed[20] = 2;
    std::string hugeChunk = good;
    hugeChunk[16] = static_cast<char>(0xFF), hugeChunk[17] = static_cast<char>(0xFF);
    for (const std::string& bad : {std::string("RIFF"), good.substr(0, 30), noFormat, compressed, hugeChunk})
        EXPECT_FALSE(platform::ParseWav(bad, wav, error));
    // A data chunk that claims more than the file holds keeps what is there.
    std::string truncated = good.substr(0, good.size() - 2);
    ASSERT_TRUE(platform::ParseWav(truncated, wav, error)) << error;
    EXPECT_EQ(wav.samples.size(), 1u);
}
