/*
 * Drives the autosave timer with simulated frames and application events and counts the saves that
 * follow. Each test calls Start once, which applies the settings, runs Init and hooks a counter
 * onto SaveSystem::onBeforeSave; Step and Steps then advance time, while driver sends focus, pause
 * and quit. Checks read the shared counter saves, and some also read the timer through
 * AutoSaver().
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "engine/world.h"
#include "tests/saving/save_system_fixture.h"

namespace {
using corvane::Saving::Runtime::AutosavingSettings;
using corvane::Saving::Runtime::SaveSystem;
using saving_tests::ListSave;
using saving_tests::SaveSystemTest;

class AutoSaverTest : public SaveSystemTest {
 protected:
  void Start(const AutosavingSettings& settings = {}) {
    system->GetAutosavingSettings() = settings;
    system->SetLogEvents(false);
    system->Init();
    SaveSystem::onBeforeSave.Add([this] { ++saves; });
  }
  int saves = 0;
};

TEST_F(AutoSaverTest, DefaultsSaveEvery120ScaledSecondsAndOnQuitOnly) {
  Start();
  Steps(239, 0.5f);  // 119.5 s
  EXPECT_EQ(saves, 0);
  Step(0.5f);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(system->SaveExists("STATIC_CONTAINER"));
  driver->GetWorld().SendFocus(false);
  driver->GetWorld().SendPause(true);
  EXPECT_EQ(saves, 1);
  engine::Time::SetTimeScale(2.0f);
  Steps(120, 0.5f);  // 60 s of real time, 120 s of game time
  EXPECT_EQ(saves, 2);
  // A time scale of zero freezes the timer: 1000 steps of 0.5 s add nothing to it.
  engine::Time::SetTimeScale(0.0f);
  Steps(1000, 0.5f);
  EXPECT_EQ(saves, 2);
  driver->Quit();
  EXPECT_EQ(saves, 3);
}

TEST_F(AutoSaverTest, FocusAndPauseSaveWhenAskedAndOnlyOnTheWayOut) {
  AutosavingSettings s;
  s.onApplicationLooseFocus = true;
  s.onApplicationPause = true;
  s.onApplicationQuit = false;
  Start(s);
  Step();
  auto& world = driver->GetWorld();
  world.SendFocus(true);
  world.SendPause(false);
  EXPECT_EQ(saves, 0);
  world.SendFocus(false);
  world.SendPause(true);
  EXPECT_EQ(saves, 2);
  driver->Quit();
  EXPECT_EQ(saves, 2);
}

TEST_F(AutoSaverTest, DisabledIntervalNeverSavesPeriodically) {
  AutosavingSettings s;
  s.autosaveInterval.enabled = false;
  Start(s);
  Steps(2000, 1.0f);
  EXPECT_EQ(saves, 0);
}

TEST_F(AutoSaverTest, DisallowedSavingStillResetsTheTimer) {
  AutosavingSettings s;
  s.autosaveInterval.value = 10;
  Start(s);
  system->AutoSaver()->saveAllowed = false;
  // The timer reaches 10 s twice, at steps 10 and 20, and restarts both times without saving, so 5
  // s remain.
  Steps(25, 1.0f);
  EXPECT_EQ(saves, 0);
  EXPECT_FLOAT_EQ(system->AutoSaver()->TimePassed(), 5.0f);
  system->AutoSaver()->InvokeSave();
  driver->Quit();
  EXPECT_EQ(saves, 0);
  system->AutoSaver()->saveAllowed = true;
  system->AutoSaver()->InvokeSave();
  EXPECT_EQ(saves, 1);
}

TEST_F(AutoSaverTest, AFrameLongerThanTheIntervalSavesOnceAndDropsTheSurplus) {
  Start();
  Step(300.0f);
  EXPECT_EQ(saves, 1);
  // The 180 s beyond the interval are discarded; had they been kept, the 119.5 s that follow would
  // trigger another save.
  EXPECT_EQ(system->AutoSaver()->TimePassed(), 0.0f);
  Steps(239, 0.5f);
  EXPECT_EQ(saves, 1);
}

}  // namespace
