#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/characters/player_fixture.h"

namespace {
using engine::GameObject;
using namespace player_testing;
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::IInteraction;

// An interaction that records its calls and completes when told.
class FakeInteraction : public engine::Component, public IInteraction {
 public:
  std::vector<std::string>* log = nullptr;
  bool canInteract = true;
  std::function<void()> complete;

  engine::Event<>& onChangedAccessibility() override { return _accessibility; }
  engine::Event<IInteraction*>& onHardUnregister() override { return _hard; }
  bool IsCanInteract(Character*) override { return canInteract; }
  void Interact(Character*, std::function<void()> done) override {
    log->push_back("start " + Name());
    complete = std::move(done);
  }
  void StopInteract(Character*) override { log->push_back("stop " + Name()); }
  void SetAccessible(bool can) {
    canInteract = can;
    _accessibility.Invoke();
  }
  void DropOut() { _hard.Invoke(this); }

 private:
  engine::Event<> _accessibility;
  engine::Event<IInteraction*> _hard;
};

class InteractionDetectorTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    MakePlayer({0, 0, 0});
  }
  FakeInteraction* Zone(const char* name) {
    auto* z = GameObject::Create(name)->AddComponent<FakeInteraction>();
    z->log = &log;
    return z;
  }
  engine::BoxCollider* Collider(FakeInteraction* zone) {
    auto* o = GameObject::Create("collider", zone->GetGameObject());
    return o->AddComponent<engine::BoxCollider>();
  }
  std::vector<std::string> log;
};

TEST_F(InteractionDetectorTest, OneInteractionStartsPerTryInRegistrationOrder) {
  FakeInteraction* shelf = Zone("shelf");
  FakeInteraction* tray = Zone("tray");
  FakeInteraction* crate = Zone("crate");
  tray->canInteract = false;
  crate->canInteract = false;
  detector->RegisterInteraction(shelf, Collider(shelf));
  detector->RegisterInteraction(tray, Collider(tray));
  detector->RegisterInteraction(crate, Collider(crate));
  EXPECT_EQ(log, (std::vector<std::string>{"start shelf"}));
  // Both become possible in one step; one try starts the first of them only.
  tray->canInteract = true;
  crate->canInteract = true;
  detector->TryStartInteract();
  EXPECT_EQ(log, (std::vector<std::string>{"start shelf", "start tray"}));
  // The crate starts on its own accessibility change; then all three are active.
  crate->SetAccessible(true);
  EXPECT_EQ(log.back(), "start crate");
  EXPECT_EQ(detector->ActiveCount(), 3u);
  // A completed interaction does not start the next by itself.
  shelf->SetAccessible(false);
  shelf->complete();
  EXPECT_EQ(log.back(), "stop shelf");
  EXPECT_FALSE(detector->IsActive(shelf));
  EXPECT_EQ(detector->ActiveCount(), 2u);
}

TEST_F(InteractionDetectorTest, LeavingOneOfTwoCollidersRestartsAndLeavingBothForgets) {
  FakeInteraction* desk = Zone("desk");
  engine::BoxCollider* front = Collider(desk);
  engine::BoxCollider* side = Collider(desk);
  detector->RegisterInteraction(desk, front);
  detector->RegisterInteraction(desk, side);
  detector->UnregisterInteraction(desk, front);
  EXPECT_EQ(log, (std::vector<std::string>{"start desk", "stop desk", "start desk"}));
  EXPECT_TRUE(detector->IsRegistered(desk));
  detector->UnregisterInteraction(desk, side);
  EXPECT_EQ(log.back(), "stop desk");
  EXPECT_FALSE(detector->IsRegistered(desk));
  // Forgotten: its accessibility no longer reaches the detector.
  log.clear();
  desk->SetAccessible(true);
  EXPECT_TRUE(log.empty());
  // An interaction that drops out by itself is forgotten with all its colliders.
  detector->RegisterInteraction(desk, front);
  detector->RegisterInteraction(desk, side);
  desk->DropOut();
  EXPECT_FALSE(detector->IsRegistered(desk));
  EXPECT_EQ(log, (std::vector<std::string>{"start desk", "stop desk"}));
}

TEST_F(InteractionDetectorTest, LockKeysStopASingleInteractionAndUnlockingRetries) {
  FakeInteraction* a = Zone("a");
  FakeInteraction* b = Zone("b");
  detector->RegisterInteraction(a, Collider(a));
  detector->RegisterInteraction(b, Collider(b));
  b->SetAccessible(true);
  // Two active: a new key stops neither.
  detector->SetLock(true, "player_joystick");
  EXPECT_EQ(detector->ActiveCount(), 2u);
  detector->SetLock(false, "player_joystick");
  b->complete();
  log.clear();
  // Exactly one active: it stops; a second key changes nothing more.
  detector->SetLock(true, "player_joystick");
  detector->SetLock(true, "tutorial");
  EXPECT_EQ(log, (std::vector<std::string>{"stop a"}));
  detector->SetLock(false, "never added");
  detector->SetLock(false, "player_joystick");
  EXPECT_EQ(detector->ActiveCount(), 0u);  // "tutorial" still locks
  detector->SetLock(false, "tutorial");
  EXPECT_EQ(log, (std::vector<std::string>{"stop a", "start a"}));
}

TEST_F(InteractionDetectorTest, ADestroyedInteractionIsSkipped) {
  FakeInteraction* gone = Zone("gone");
  FakeInteraction* next = Zone("next");
  detector->RegisterInteraction(gone, Collider(gone));
  gone->complete();
  GameObject::Destroy(gone->GetGameObject());
  detector->RegisterInteraction(next, Collider(next));
  EXPECT_EQ(log, (std::vector<std::string>{"start gone", "stop gone", "start next"}));
}

TEST_F(InteractionDetectorTest, ADisabledDetectorStopsAndForgetsItsZones) {
  FakeInteraction* shelf = Zone("shelf");
  detector->RegisterInteraction(shelf, Collider(shelf));
  character->GetGameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"start shelf", "stop shelf"}));
  EXPECT_FALSE(detector->IsRegistered(shelf));
  // Destroyed, it is no longer called by the zone it stood in.
  GameObject::Destroy(character->GetGameObject());
  shelf->SetAccessible(true);
  shelf->DropOut();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(InteractionDetectorTest, ZoneContactsRegisterThroughThePhysics) {
  FakeInteraction* tray = Zone("tray");
  tray->GetGameObject()->AddComponent<engine::PhysicsBody>();
  engine::BoxCollider* box = Collider(tray);
  box->SetIsTrigger(true);
  box->GetTransform().SetPosition({0, 1, 0});
  Steps(3);
  EXPECT_TRUE(detector->IsRegistered(tray));
  EXPECT_EQ(log, (std::vector<std::string>{"start tray"}));
  box->GetTransform().SetPosition({0, 10, 0});
  Steps(3);
  EXPECT_FALSE(detector->IsRegistered(tray));
  EXPECT_EQ(log.back(), "stop tray");
}

TEST_F(InteractionDetectorTest, RunningLocksAtOnceAndUnlocksAfterTheDelay) {
  FakeInteraction* shelf = Zone("shelf");
  detector->RegisterInteraction(shelf, Collider(shelf));
  stick->Hold({0.5f, 0});
  Step();
  EXPECT_TRUE(detector->IsLocked());
  EXPECT_EQ(log.back(), "stop shelf");
  stick->Hold({0.2f, 0});
  int frames = 0;
  while (detector->IsLocked() && frames < 20) {
    Step();
    ++frames;
  }
  // 0.1 s of 1/60 s frames: six frames count the delay down, the next one unlocks (or the
  // one after, when the float sum of six frames falls just short of 0.1).
  EXPECT_GE(frames, 7);
  EXPECT_LE(frames, 8);
  EXPECT_EQ(log.back(), "start shelf");
}

}  // namespace
