// Clips made in the background: ready when their job is done, and safe to drop before.

#include "engine/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/Synth.h"

using namespace Engine;

TEST(AudioClipBackground, IsReadyWithTheSamplesItsJobMade) {
    AudioClip plain;
    EXPECT_TRUE(plain.Ready());  // a clip without a job is ready as it is

    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    AudioClip clip("胜利");
    clip.MakeInBackground([released](AudioClip& c) {
        released.wait();
        Synth::Fill(c, "C5/8 E5/8 G5/8 C6/2");
    });
    EXPECT_FALSE(clip.Ready());
    go.set_value();
    clip.WaitReady();
    EXPECT_TRUE(clip.Ready());
    EXPECT_EQ(clip.samples, Synth::Render("C5/8 E5/8 G5/8 C6/2").samples);
}

TEST(AudioClipBackground, DroppedWhileItsJobRunsWaitsForIt) {
    std::atomic<bool> finished = false;
    auto clip = std::make_unique<AudioClip>("钟声");
    clip->MakeInBackground([&finished](AudioClip& c) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Synth::Fill(c, "C6/4 G5/4 E5/4 C5/2");  // writes into the clip after its owner let go
        finished = true;
    });
    clip.reset();  // waits: the job never writes into freed memory
    EXPECT_TRUE(finished);
}
