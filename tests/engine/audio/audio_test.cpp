/*
 * Checks the built-in sounds, the playback rules of AudioSource and the mixing done by
 * AudioSystem, without a sound device. A source starts voices in the system, game time advances
 * through Engine::Step, and Mix is called by hand to obtain the samples a device would receive.
 * The system also logs the sounds that were started, which lets tests count plays separately from
 * the voices still sounding. The last test mixes from a second thread while the game thread keeps
 * changing the voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// A power of two is exact in binary, so frame times add up without rounding and 32 frames are
// exactly 0.5 s.
constexpr float kFrame = 1.0f / 64.0f;

TEST(SynthSounds, EachClipIsAShortAudibleMonoSoundWithoutClicksAtItsEnds) {
    for (const char* name : {"click", "coin", "splash", "cooking", "whoosh"}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = sounds::ByName(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 3.0f);
        float peak = 0.0f;
        for (float s : clip->samples()) {
            // Checked before the peak is updated, because std::max(peak, NaN) returns peak and
            // would hide a bad sample.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        if (clip->name() != "cooking") {  // the sizzle loops, so it has no ends to fade
            EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
            EXPECT_LT(std::fabs(clip->samples().back()), 0.05f);
        }
        EXPECT_EQ(sounds::ByName(name), clip);  // made once, shared
    }
    EXPECT_EQ(sounds::ByName("trumpet"), nullptr);
}

// Gives each test a running headless engine, its audio system and one source on a new object. The
// base SetUp has to run first, since the system lookup and object creation rely on the engine.
// Both pointers are borrowed and not deleted here.
class AudioTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        testing_support::HeadlessFixture::SetUp();
        audio = Engine::GetSystem<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }

    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRecordsTheSoundAndPlaysForTheClipsLength) {
    // Moves the clock to 4/64 = 0.0625 s, so a logged start time that was simply left at zero
    // would be noticed.
    Frames(4);
    source->SetClip(sounds::Coin());  // 0.5 s
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].clip, "coin");
    EXPECT_DOUBLE_EQ(audio->Played()[0].time, Time::TimeSinceStart());
    // 31 frames are 0.484375 s, just short of the clip's end; the next one reaches 0.5 s exactly.
    Frames(31);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(sounds::Cooking());
    source->SetLoop(true);
    source->Play();
    Frames(640);  // ten seconds of a two-second loop
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Repeats of a loop are not new plays, so ten seconds still count once.
    EXPECT_EQ(audio->PlayedCount("cooking"), 1);
}

TEST_F(AudioTest, PlayRestartsOneVoiceWhileOneShotsLayerAndDisablingStopsEverything) {
    source->SetClip(sounds::Whoosh());
    source->Play();
    source->Play();
    EXPECT_EQ(audio->VoiceCount(), 1);
    source->PlayOneShot(sounds::Click());
    source->PlayOneShot(sounds::Click());
    EXPECT_EQ(audio->VoiceCount(), 3);
    // Stop ends the voice begun by Play and leaves the two one-shots sounding.
    source->Stop();
    EXPECT_EQ(audio->VoiceCount(), 2);
    source->Play();
    // Three voices are active here, the two one-shots and the new Play, and disabling must end
    // them together.
    source->SetEnabled(false);
    EXPECT_EQ(audio->VoiceCount(), 0);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // refused while disabled
    EXPECT_EQ(audio->VoiceCount(), 0);
    // The refused Play is not logged, which leaves the two at the start and the one after Stop.
    EXPECT_EQ(audio->PlayedCount("whoosh"), 3);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    GameObject* go = GameObject::Create("sizzle");
    // Deactivated before the component is added, so that the clip and the flag are in place when
    // activation triggers the awake play.
    go->SetActive(false);
    auto* pan = go->AddComponent<AudioSource>();
    pan->SetClip(sounds::Cooking());
    pan->SetPlayOnAwake(true);
    EXPECT_FALSE(pan->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(pan->isPlaying());
    Destroy(go);
    // One frame is far shorter than the two-second clip, so the voice cannot have run out by
    // itself; it ends because its object was destroyed.
    Frames(1);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST_F(AudioTest, MixSumsVoicesAtTheirVolumesAndLimitsTheResult) {
    // The buffer starts at 7 to prove that Mix overwrites it, writing silence when there are no
    // voices, and does not add to what was there.
    std::vector<float> out(64, 7.0f);
    audio->Mix(out.data(), 64);
    EXPECT_EQ(out, std::vector<float>(64, 0.0f));

    const AudioClipPtr coin = sounds::Coin();
    source->SetClip(coin);
    source->SetVolume(0.5f);
    source->Play();
    audio->Mix(out.data(), 64);
    for (int i = 0; i < 64; ++i) EXPECT_FLOAT_EQ(out[i], coin->samples()[i] * 0.5f);

    auto loud = std::make_shared<const AudioClip>("loud", std::vector<float>(64, 0.8f));
    audio->Play(0, loud, 1.0f, false);
    audio->Play(0, loud, 1.0f, false);
    audio->Mix(out.data(), 64);
    // Two voices summing to 1.6 stay under the ceiling, held there rather than squared off.
    for (float s : out) {
        EXPECT_LE(std::abs(s), AudioSystem::kLimiterCeiling + 1e-6f);
        EXPECT_GT(s, 0.5f);
    }
    // The coin voice started earlier is still playing, so the silence comes from the master volume
    // and not from a lack of voices.
    audio->SetMasterVolume(0.0f);
    audio->Mix(out.data(), 64);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

// Every sound of the game at full volume at once, the worst a busy moment can do: no sample
// reaches the ceiling, and a lone quiet sound afterwards comes back at its own level.
TEST_F(AudioTest, EverySoundAtOnceNeverPassesTheCeilingAndTheGainRecovers) {
    std::vector<VoiceId> voices;
    for (const AudioClipPtr& clip : {sounds::Coin(), sounds::Splash(), sounds::Click(),
                                     sounds::Cooking(), sounds::Coin(), sounds::Splash()}) {
        voices.push_back(audio->Play(0, clip, 1.0f, false));
    }
    std::vector<float> out(AudioSystem::kSampleRate / 2);
    audio->Mix(out.data(), static_cast<int>(out.size()));
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, AudioSystem::kLimiterCeiling + 1e-6f);
    // Guards against a limiter that meets the ceiling by nearly muting the mix.
    EXPECT_GT(peak, 0.5f);

    for (VoiceId v : voices) audio->Stop(v);
    auto quiet = std::make_shared<const AudioClip>("quiet", std::vector<float>(64, 0.3f));
    // Half a second of mixing without voices gives the limiter's gain time to return to 1. The
    // quiet clip must then come out at exactly 0.3.
    std::vector<float> silence(AudioSystem::kSampleRate / 2);
    audio->Mix(silence.data(), static_cast<int>(silence.size()));
    audio->Play(0, quiet, 1.0f, false);
    std::vector<float> after(64);
    audio->Mix(after.data(), 64);
    for (float s : after) EXPECT_FLOAT_EQ(s, 0.3f);
}

TEST_F(AudioTest, MixingOnAnotherThreadWhileTheGameStartsAndStopsSoundsIsSafe) {
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(256);
        while (running) audio->Mix(buffer.data(), 256);
    });
    source->SetClip(sounds::Splash());
    for (int i = 0; i < 200; ++i) {
        source->Play();
        source->PlayOneShot(sounds::Click());
        Frames(1);
        if (i % 3 == 0) source->Stop();
    }
    // The flag must be cleared before the join, or the loop would never end. The join in turn must
    // come before the fixture's teardown, because the thread still uses the audio system.
    running = false;
    device.join();
    EXPECT_EQ(audio->PlayedCount("splash"), 200);
}

}  // namespace
}  // namespace engine
