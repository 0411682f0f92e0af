// The sound output following the system's default device, on SDL's dummy
// driver: it has no hot-plugging, so a device that cannot be opened and one
// that goes away are made by the output's test hooks; what is real is the
// device the output closes and opens, and the mixing that goes on through it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/AudioOutput.h"
#include "platform/Headless.h"

using platform::AudioOutput;

namespace {

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver != nullptr) oldDriver_ = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        wasHeadless_ = platform::IsHeadless();
        platform::SetHeadless(false);  // a real device, if only the dummy one
    }
    void TearDown() override {
        AudioOutput::FailNextOpens(0);
        platform::SetHeadless(wasHeadless_);
        if (oldDriver_) setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

    // A looping stream of silence that counts the notifications of its cursor.
    AudioOutput::Id StartStream(AudioOutput& output) {
        const auto stream = output.CreateStream(22050, 4096, {0, 2048}, [this](int) { ++notified_; });
        EXPECT_TRUE(output.PlayStream(stream));
        return stream;
    }
    // Whether the stream's cursor moves on: a guard against waiting for ever, not a timing check.
    bool StreamAdvances() {
        notified_ = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (notified_ < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return notified_ >= 2;
    }
    static platform::WavSound Beep() {
        platform::WavSound s;
        s.sampleRate = AudioOutput::Rate;
        s.channels = 1;
        s.samples.assign(AudioOutput::Rate, 1000);
        return s;
    }

    bool wasHeadless_ = true;
    std::optional<std::string> oldDriver_;
    std::atomic<int> notified_{0};
};

TEST_F(AudioDevice, AGameStartedWithoutADevicePicksOneUpWhenItAppears) {
    AudioOutput::FailNextOpens(1);
    const auto output = AudioOutput::OpenDefault();
    EXPECT_FALSE(output->HasDevice());
    const auto path = output->CreatePath(platform::AudioPathKind::Stereo, 32);
    const auto beep = output->LoadSegment(Beep());
    EXPECT_TRUE(output->PlaySegment(beep, path)) << "silence is no failure";
    EXPECT_EQ(output->VoiceCount(), 0u);
    StartStream(*output);

    EXPECT_TRUE(output->FollowDefaultDevice());
    EXPECT_NE(output->DeviceId(), 0u);
    EXPECT_TRUE(StreamAdvances()) << "the music written before plays now";
    EXPECT_TRUE(output->PlaySegment(beep, path));
    EXPECT_EQ(output->VoiceCount(), 1u);
}

TEST_F(AudioDevice, ALostDeviceIsReplacedByTheDefaultAndPlayGoesOn) {
    const auto output = AudioOutput::OpenDefault();
    ASSERT_TRUE(output->HasDevice());
    StartStream(*output);
    ASSERT_TRUE(StreamAdvances());
    const uint32_t first = output->DeviceId();
    EXPECT_TRUE(output->FollowDefaultDevice());
    EXPECT_EQ(output->DeviceId(), first) << "a device still there is kept";

    output->SimulateDeviceLoss();
    EXPECT_TRUE(output->FollowDefaultDevice());
    EXPECT_TRUE(StreamAdvances());

    // Gone, with nothing to take its place yet: silent until a device comes.
    AudioOutput::FailNextOpens(1);
    output->SimulateDeviceLoss();
    EXPECT_FALSE(output->FollowDefaultDevice());
    EXPECT_EQ(output->DeviceId(), 0u);
    EXPECT_TRUE(output->FollowDefaultDevice());
    EXPECT_TRUE(StreamAdvances());
}

TEST(AudioDeviceHeadless, SilentAndCapturedOutputsNeverOpenADevice) {
    for (const auto& output : {AudioOutput::CreateSilent(), AudioOutput::CreateCaptured()}) {
        EXPECT_FALSE(output->FollowDefaultDevice());
        EXPECT_EQ(output->DeviceId(), 0u);
    }
}

}  // namespace
