/*
 * Checks how the audio controller scales, mutes, stores and restores the volumes of its sources,
 * and which actions make a click. Most tests drive the whole game through a harness and read the
 * record of played sounds, which is cleared just before the action under test. The last fixture
 * builds a controller by hand on sources whose clips do not exist. A controller picks up stored
 * volumes when its scene opens, so tests that change the settings open the menu again.
 */
#include "Scripts/Engine/AudioController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Io/Settings.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Sdl/AudioSource.h"
#include "tests/Platform/CoreTestSupport.h"
#include "tests/Support/GameHarness.h"
#include "tests/Support/ScopedDataFolder.h"

namespace Engine {
namespace {

using Platform::Io::Settings;
using Platform::Sdl::Audio;
using TestSupport::GameHarness;

// Each source's volume in the start-up scene, before any scaling.
std::map<std::string, float> InitialVolumes(const AudioController& audio) {
  std::map<std::string, float> out;
  for (const auto& [name, source] : audio.GetSources()) out[name] = source.InitialVolume;
  return out;
}

// Compares with each source's InitialVolume and not with its previous volume, so scaling that
// piled up over several changes would be caught.
void ExpectVolumes(const AudioController& audio, float factor) {
  for (const auto& [name, source] : audio.GetSources()) {
    SCOPED_TRACE(name);
    EXPECT_FLOAT_EQ(source.source->volume, source.InitialVolume * factor);
  }
}

TEST(AudioController, TheSoundVolumeScalesEverySoundAndIsStoredOnlyWhenSaved) {
  GameHarness game{GameHarness::OnMainMenu{}};
  AudioController* audio = AudioController::Get();
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(audio->GetSources().size(), 2u);
  EXPECT_FLOAT_EQ(audio->GetSoundsVolume(), audio->SoundsVolume);
  ExpectVolumes(*audio, audio->SoundsVolume);
  const auto initial = InitialVolumes(*audio);

  audio->SetSoundVolume(3 / 10.0f);  // the settings slider at 3
  ExpectVolumes(*audio, 0.3f);
  EXPECT_FALSE(Settings::HasKey("volume_sound")) << "stored before the settings closed";
  audio->SaveVolumes();
  Settings::Reload();  // what is on disk
  EXPECT_FLOAT_EQ(Settings::GetFloat("volume_sound"), 0.3f);
  // Both volumes are saved together, so the untouched music volume is written as its default.
  EXPECT_FLOAT_EQ(Settings::GetFloat("volume_music"), audio->MusicVolume);

  game.OpenMainMenu();
  // Fetched again, because opening the menu loads the scene anew and the old pointer may no longer
  // be valid.
  audio = AudioController::Get();
  EXPECT_FLOAT_EQ(audio->GetSoundsVolume(), 0.3f);
  // If scaled volumes were taken as the initial ones, 0.3 would apply twice and leave 0.09 of the
  // scene's volume.
  EXPECT_EQ(InitialVolumes(*audio), initial) << "the scene's own volumes are not the scaled ones";
  ExpectVolumes(*audio, 0.3f);
}

TEST(AudioController, MutingSilencesEverySoundWithoutLosingTheVolume) {
  GameHarness game{GameHarness::OnMainMenu{}};
  AudioController& audio = *AudioController::Get();
  audio.Mute();
  // A volume set while muted is remembered but not heard until UnMute.
  audio.SetSoundVolume(0.8f);
  ExpectVolumes(audio, 0);
  Audio::ClearPlayed();
  audio.PlayClickUi();
  // A muted click is still played and recorded, at volume 0.
  ASSERT_EQ(Audio::Played().size(), 1u);
  EXPECT_EQ(Audio::Played()[0].volume, 0);
  audio.UnMute();
  ExpectVolumes(audio, 0.8f);
  // A second UnMute with no Mute between them changes nothing.
  audio.UnMute();
  ExpectVolumes(audio, 0.8f);
  EXPECT_FLOAT_EQ(audio.GetSoundsVolume(), 0.8f);
  EXPECT_THROW(audio.Play("Fanfare"), std::out_of_range);
}

TEST(AudioController, StoredVolumesOfTheWrongKindOrRangeAreDefaultsOrClamped) {
  struct Case {
    const char* stored;
    float sound;  // a negative value: the scene's default
    float music;
  };
  // A value of the wrong kind gives the default, and so does 1e300, which no float can hold.
  // Numbers that fit are clamped to 0..1: 7 becomes 1 and -2.5 becomes 0. A stored 0 is a real
  // volume and is kept.
  const Case cases[] = {
      {R"({"volume_sound":"loud","volume_music":null})", -1, -1},
      {R"({"volume_sound":7,"volume_music":-2.5})", 1, 0},
      {R"({"volume_sound":1e300,"volume_music":[0.5]})", -1, -1},
      {R"({"volume_sound":0.25,"volume_music":0})", 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameHarness game{GameHarness::OnMainMenu{}};
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reload.
    std::ofstream(game.DataPath() / "settings.json") << c.stored;
    Settings::Reload();
    game.OpenMainMenu();
    const AudioController& audio = *AudioController::Get();
    EXPECT_FLOAT_EQ(audio.GetSoundsVolume(), c.sound < 0 ? audio.SoundsVolume : c.sound);
    EXPECT_FLOAT_EQ(audio.GetMusicVolume(), c.music < 0 ? audio.MusicVolume : c.music);
  }
}

TEST(AudioController, OnScreenKeyTapsClickButPhysicalKeysDoNot) {
  GameHarness game("normal1", 1);
  const AudioController& audio = *AudioController::Get();
  Audio::ClearPlayed();
  game.TapKey("Q");
  game.TapKey("ENT");
  game.TapScreen({5, 5});  // between keys
  game.PressKeys({Platform::Key::A});
  // One click each for Q and ENT; the tap between keys and the physical A add none.
  ASSERT_EQ(Audio::Played().size(), 2u);
  for (const auto& played : Audio::Played()) {
    EXPECT_EQ(played.clip, "Sounds\\ClickKey");
    EXPECT_FLOAT_EQ(played.volume, audio.GetSources().at("ClickKey").source->volume);
  }
  // The A did reach the board, so its silence is not a lost key press, and ENT on an unfinished
  // row left the Q in place.
  EXPECT_EQ(game.RowLetters(0), "QA___");
}

TEST(AudioController, APackButtonClicks) {
  GameHarness game{GameHarness::OnMainMenu{}};
  game.ShowPanelOf("practice");
  // Cleared after the panel is shown, so only the pack button's own click is counted.
  Audio::ClearPlayed();
  game.Press("practice");
  ASSERT_EQ(Audio::Played().size(), 1u);
  EXPECT_EQ(Audio::Played()[0].clip, "Sounds\\ClickUi");
}

struct AudioControllerFaults : ::testing::Test, TestSupport::RuntimeFixture {
  TestSupport::ScopedDataFolder data;
  // Closes the audio that the test opened, since it is shared by the process and would carry over
  // into later tests.
  ~AudioControllerFaults() override { Audio::Close(); }
};

TEST_F(AudioControllerFaults, SoundsThatCannotBeReadLeaveTheGameSilentWithOneLine) {
  Audio::OpenSilent();
  // The controller is added before its child sources, so the batch is ended only once they all
  // exist with their clips set.
  runtime.BeginBatch();
  Platform::Object& object = scene->CreateObject("AudioController");
  auto& audio = object.AddComponent<AudioController>();
  for (const char* name : {"ClickUi", "ClickKey"}) {
    object.CreateChild(name).AddComponent<Platform::Sdl::AudioSource>().clip =
        std::string("Sounds\\Missing") + name;
  }
  // Capturing starts before the batch ends, so a message printed while the components start is
  // caught as well.
  testing::internal::CaptureStderr();
  runtime.EndBatch();
  Frames(1);
  EXPECT_NO_THROW(audio.PlayClickUi());
  EXPECT_NO_THROW(audio.PlayClickKey());
  Frames(1);
  const std::string printed = testing::internal::GetCapturedStderr();
  // Two clips are missing, yet only the first is reported; the second must not add a line.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("Sounds\\MissingClickUi"), std::string::npos) << printed;
  EXPECT_EQ(runtime.FailureCount(), 0);
  EXPECT_TRUE(Audio::Played().empty());
}

}  // namespace
}  // namespace Engine
