/*
 * Plays sounds with no device, with a missing mixer library and on SDL's dummy device, and checks
 * when each source counts as playing. Without a device the tests advance time by stepping frames;
 * on a device they sleep and poll, since sounds end in real time there. The device belongs to
 * Audio and not to a source, so the fixture closes it after each test. Environment variables steer
 * which sound driver is found.
 */
#include "Platform/Sdl/AudioSource.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Io/Resources.h"
#include "Platform/Sdl/Audio.h"
#include "tests/Platform/CoreTestSupport.h"

namespace Platform::Sdl {
namespace {

struct AudioSourceTest : ::testing::Test, TestSupport::RuntimeFixture {
  // An open device would otherwise carry over into the next test, and some of them count on
  // starting without one.
  void TearDown() override { Audio::Close(); }

  // Set up as a scene would be: the clip is known before Awake.
  AudioSource& Source(const char* object, const char* clip) {
    // The clip can only be set after AddComponent has returned, so the batch holds Awake back
    // until EndBatch.
    runtime.BeginBatch();
    AudioSource& source = scene->CreateObject(object).AddComponent<AudioSource>();
    source.clip = clip;
    runtime.EndBatch();
    return source;
  }
};

TEST_F(AudioSourceTest, ShippedClipsAreShortAndFound) {
  // Names are given with and without the extension, and both must lead to a file.
  for (const char* clip : {"Sounds\\ClickUi", "Sounds\\ClickKey", "Sounds\\Success.wav", "Sounds\\Fail"}) {
    SCOPED_TRACE(clip);
    const double length = Audio::ClipLength(clip);
    EXPECT_GT(length, 0.01);
    EXPECT_LT(length, 1.0);
  }
}

TEST_F(AudioSourceTest, WithoutADeviceASoundPlaysSilentlyForItsLength) {
  ASSERT_FALSE(Audio::IsOpen());
  AudioSource& click = Source("ClickUi", "Sounds\\ClickUi");
  AudioSource& chime = Source("Chime", "Sounds\\Success");
  chime.name = "Success";
  EXPECT_EQ(click.GetName(), "ClickUi");
  EXPECT_EQ(chime.GetName(), "Success");

  EXPECT_FALSE(chime.IsPlaying());
  chime.Play();
  EXPECT_TRUE(chime.IsPlaying());
  // The cast rounds down. For a clip of 10.4 frames this is 10: after 9 frames it still plays, and
  // after 2 more, 11 in all, it has ended.
  const int frames = static_cast<int>(Audio::ClipLength("Sounds\\Success") / kFrame);
  Frames(frames - 1);
  EXPECT_TRUE(chime.IsPlaying());
  Frames(2);
  EXPECT_FALSE(chime.IsPlaying());

  chime.Play();
  chime.Stop();
  EXPECT_FALSE(chime.IsPlaying());
  click.Play();
  // Switching the object off ends the sound; no frame has to pass first.
  click.GetObject().SetActive(false);
  EXPECT_FALSE(click.IsPlaying());
}

TEST_F(AudioSourceTest, AMissingOrDamagedClipIsAClearError) {
  // The resource root is shared by the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::filesystem::path shipped = Io::Resources::Root();
  const auto root =
      std::filesystem::temp_directory_path() / ("tavrenquil-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sounds");
  // The file exists under the right name, so the failure comes from reading its contents and not
  // from looking it up.
  std::ofstream(root / "Sounds" / "Broken.wav") << "RIFF, but not really";
  Io::Resources::SetRoot(root);

  // A bad clip shows when its scene is built, not at the first tap.
  runtime.SetRethrowFailures(false);
  testing::internal::CaptureStderr();
  AudioSource& missing = Source("Missing", "Sounds\\Nothing");
  AudioSource& broken = Source("Broken", "Sounds\\Broken");
  AudioSource& none = Source("None", "");
  const std::string printed = testing::internal::GetCapturedStderr();
  // The missing and the damaged clip fail in Awake. The source with an empty clip name does not;
  // it throws only when played, as checked below.
  EXPECT_EQ(runtime.FailureCount(), 2);
  EXPECT_NE(printed.find("error in Awake: Missing sound Sounds\\Nothing"), std::string::npos) << printed;

  try {
    missing.Play();
    ADD_FAILURE() << "played a missing clip";
  } catch (const std::runtime_error& e) { EXPECT_STREQ(e.what(), "Missing sound Sounds\\Nothing"); }
  try {
    broken.Play();
    ADD_FAILURE() << "played a damaged clip";
  } catch (const std::runtime_error& e) {
    // A search with rfind from position 0 tests for a prefix, which leaves the rest of the message
    // open.
    EXPECT_EQ(std::string(e.what()).rfind("Damaged sound Sounds\\Broken", 0), 0u) << e.what();
  }
  EXPECT_THROW(none.Play(), std::runtime_error);

  Io::Resources::SetRoot(shipped);
  std::filesystem::remove_all(root);
}

// Sets an environment variable for one test, or removes it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string at once, because a later setenv may overwrite what
    // getenv points to.
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, which makes the destructor remove it; a variable set to
  // an empty string is restored as such.
  std::optional<std::string> old_;
};

TEST_F(AudioSourceTest, WithoutASoundServerOrCardNothingIsTriedOrSaid) {
  const auto root =
      std::filesystem::temp_directory_path() / ("tavrenquil-nosound-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // Both directories point to an empty folder and the server variables are removed, so no server
  // can be found through them. The local called runtime hides the fixture's member of that name in
  // this test.
  const ScopedEnv driver("SDL_AUDIODRIVER", nullptr), runtime("XDG_RUNTIME_DIR", root.c_str()),
      home("HOME", root.c_str()), pulse("PULSE_SERVER", nullptr), pipewire("PIPEWIRE_REMOTE", nullptr),
      jack("JACK_DEFAULT_SERVER", nullptr);
  const auto drivers = Audio::AnnouncedDrivers();
  if (!drivers.empty()) GTEST_SKIP() << "this machine has a sound device (" << drivers.front() << ")";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Audio::Open());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Audio::Failure(), "no sound server or device is announced") << "the reason is always given";
  // A sound server that announces itself is tried.
  std::filesystem::create_directories(root / "pulse");
  // A plain file at this path is enough for the driver to be listed; the test only asks for the
  // list and opens nothing.
  std::ofstream(root / "pulse" / "native").put('x');
  const auto withServer = Audio::AnnouncedDrivers();
  EXPECT_NE(std::find(withServer.begin(), withServer.end(), "pulseaudio"), withServer.end());
  std::filesystem::remove_all(root);
}

TEST_F(AudioSourceTest, WithoutTheMixerLibraryTheGameIsSilentAndSaysWhy) {
  // With a driver named, the library that cannot be loaded is what makes Open fail, not the lack
  // of a device.
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  EXPECT_FALSE(Audio::Open("libtavrenquil-no-mixer.so.0"));
  EXPECT_FALSE(Audio::IsOpen());
  EXPECT_NE(Audio::Failure().find("cannot load libtavrenquil-no-mixer.so.0"), std::string::npos)
      << Audio::Failure();
  // Sounds still play silently for their length.
  AudioSource& chime = Source("Chime", "Sounds\\Success");
  chime.Play();
  EXPECT_TRUE(chime.IsPlaying());
  Frames(static_cast<int>(Audio::ClipLength("Sounds\\Success") / kFrame) + 1);
  EXPECT_FALSE(chime.IsPlaying());
  // The real one is still found afterwards.
  if (!Audio::Open()) GTEST_SKIP() << "no dummy sound driver: " << Audio::Failure();
  // A successful Open clears the reason left by the failed one.
  EXPECT_EQ(Audio::Failure(), "");
}

TEST_F(AudioSourceTest, OnADeviceAVoiceTracksItsOwnSound) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::Open()) GTEST_SKIP() << "no dummy sound driver";
  AudioSource& a = Source("A", "Sounds\\Success");
  AudioSource& b = Source("B", "Sounds\\Success");
  a.volume = 0.5f;
  a.Play();
  EXPECT_TRUE(a.IsPlaying());
  // Both sources use the same clip, so playing is tracked by source and not by clip.
  EXPECT_FALSE(b.IsPlaying());
  a.Play();  // from the start again
  EXPECT_TRUE(a.IsPlaying());
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  b.Play();
  EXPECT_FALSE(a.IsPlaying());  // the channel a used may be b's now
  EXPECT_TRUE(b.IsPlaying());
  Audio::Close();
  EXPECT_FALSE(b.IsPlaying());
}

// SDL's threads that mix for a sound device, by the names SDL gives them
// (a new thread names itself a moment after it starts).
int MixingThreads(int expected) {
  // Starts at a value that no count can have, so that the loop looks at least once even when 0 is
  // expected.
  int count = -1;
  // Up to 300 looks, 10 ms apart, make about 3 seconds. The last count is returned even if it is
  // wrong, so a failed check shows the real number.
  for (int i = 0; i < 300 && count != expected; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    count = 0;
    std::error_code ec;
    // Linux lists one entry here for each thread. A thread that ends before its name is read
    // leaves the name empty and is not counted.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      std::string name;
      std::getline(std::ifstream(task.path() / "comm"), name);
      if (name.rfind("SDLAudio", 0) == 0) ++count;
    }
  }
  return count;
}

// Asks the device to rest at once, for a while at most: the mixer may
// finish a sound a little before its length is up.
void AwaitRest() {
  // Gives up silently after about 3 seconds, so callers check IsAwake themselves.
  for (int i = 0; i < 300 && Audio::IsAwake(); ++i) {
    Audio::RestWhenQuiet(0);
    if (Audio::IsAwake()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Waits, a while at most, for a sound to end on the device.
void AwaitEnd(const AudioSource& source) {
  for (int i = 0; i < 300 && source.IsPlaying(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AQuietDeviceRestsWithoutItsThreadAndWakesForTheNextSound) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::Open()) GTEST_SKIP() << "no dummy sound driver";
  ASSERT_TRUE(Audio::IsAwake());
  ASSERT_EQ(MixingThreads(1), 1);
  AudioSource& a = Source("A", "Sounds\\Success");
  AudioSource& b = Source("B", "Sounds\\ClickUi");

  a.Play();
  // Zero seconds of quiet would let the device rest at once, so only the playing sound keeps it
  // awake.
  Audio::RestWhenQuiet(0);
  EXPECT_TRUE(Audio::IsAwake()) << "a sound is playing";
  AwaitEnd(a);
  Audio::RestWhenQuiet(Audio::kRestAfterSeconds);
  EXPECT_TRUE(Audio::IsAwake()) << "rested before the quiet was long enough";
  AwaitRest();
  EXPECT_FALSE(Audio::IsAwake());
  EXPECT_EQ(MixingThreads(0), 0);
  EXPECT_TRUE(Audio::IsOpen()) << "a resting device still plays the game's sounds";
  EXPECT_FALSE(a.IsPlaying());

  // Twice, so that a clip played before the rest is read again after it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    b.Play();
    EXPECT_TRUE(Audio::IsAwake());
    EXPECT_EQ(MixingThreads(1), 1);
    EXPECT_TRUE(b.IsPlaying());
    // After the device wakes, b may be given the channel a had before, and a must not take b's
    // sound for its own.
    EXPECT_FALSE(a.IsPlaying()) << "a voice from before the rest took for another's";
    AwaitEnd(b);
    AwaitRest();
    EXPECT_FALSE(Audio::IsAwake());
  }
  a.Play();
  EXPECT_TRUE(a.IsPlaying());
  // Closes in the middle of a sound, which must still end the mixing thread.
  Audio::Close();
  EXPECT_FALSE(Audio::IsOpen());
  EXPECT_FALSE(Audio::IsAwake());
  EXPECT_EQ(MixingThreads(0), 0);
}

}  // namespace
}  // namespace Platform::Sdl
