/*
 * Checks when delayed callbacks run within a frame and what cancels them. A probe component and
 * the callbacks append labels with frame numbers to one shared list, so the order of entries shows
 * where in the frame a call landed. Tests schedule a call, step the driver by a known time and
 * compare the list, a flag or a counter. Calls go either to the shared host or to a host component
 * that the test makes and then ends or disables.
 */
#include "core/delayed_calls/delayed_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/time.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Common::Runtime::DelayedCall;
using engine::GameObject;

// Records the frame and the point of the frame at which callbacks run.
// Frames are counted from base: the frame in which a case schedules its call is frame 1.
int g_base = 0;
// The frame number is read when this runs, so g_base must be set before the frames being recorded.
std::string At(const char* what) { return what + std::to_string(engine::Time::FrameCount() - g_base); }

// Its two entries per frame bracket the callbacks: one between them ran after Update and before
// LateUpdate.
class FrameProbe : public engine::Component {
 public:
  // Points to a list owned by the fixture and must be set before the first step, because Update
  // uses it without a null check.
  std::vector<std::string>* calls = nullptr;

 protected:
  void Update() override { calls->push_back(At("update")); }
  void LateUpdate() override { calls->push_back(At("late")); }
};

class DelayedCallTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
    probe->calls = &calls;
    Step();  // the probe starts
    // Drops the entries of the start-up frame, which would otherwise come before the expected
    // ones.
    calls.clear();
  }
  engine::Action Mark(const char* what) {
    // The label is built when the callback runs, not when it is scheduled. Only the pointer is
    // captured, so the text must outlive the wait, as string literals do.
    return [this, what] { calls.push_back(At(what)); };
  }
  std::vector<std::string> calls;
};

struct WaitCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*schedule)(engine::Action);
  std::vector<std::string> expected;  // over two frames after scheduling in frame 1
};

TEST_F(DelayedCallTest, ResumePointsOfTheWaitKinds) {
  // Frame and time waits resume between Update and LateUpdate, end-of-frame waits after
  // LateUpdate. With steps of 0.1 s, a wait of 0.15 s is still short after frame 2 (0.1) and is
  // due in frame 3 (0.2).
  const WaitCase cases[] = {
      {"next frame", [](engine::Action a) { DelayedCall::WaitForFrame(std::move(a)); },
       {"update2", "call2", "late2", "update3", "late3"}},
      {"two frames", [](engine::Action a) { DelayedCall::WaitForFrames(2, std::move(a)); },
       {"update2", "late2", "update3", "call3", "late3"}},
      {"end of frame", [](engine::Action a) { DelayedCall::WaitEndOfFrame(std::move(a)); },
       {"update2", "late2", "call2", "update3", "late3"}},
      {"zero seconds", [](engine::Action a) { DelayedCall::WaitForSeconds(0, std::move(a)); },
       {"update2", "call2", "late2", "update3", "late3"}},
      {"a frame and a half of game time", [](engine::Action a) { DelayedCall::WaitForSeconds(0.15f, std::move(a)); },
       {"update2", "late2", "update3", "call3", "late3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // Scheduled between frames 1 and 2, then frames 2 and 3 run.
    g_base = engine::Time::FrameCount() - 1;
    c.schedule(Mark("call"));
    Steps(2, 0.1f);
    EXPECT_EQ(calls, c.expected);
    Steps(3, 0.1f);  // let anything left run out
  }
}

TEST_F(DelayedCallTest, NoPositiveFrameCountRunsInsideTheCall) {
  for (int frames : {0, -3}) {
    bool ran = false;
    // With a count of 0 or less the callback finishes before the call returns, so no step is
    // needed.
    DelayedCall::WaitForFrames(frames, [&] { ran = true; });
    EXPECT_TRUE(ran) << frames;
  }
}

TEST_F(DelayedCallTest, CalledDuringUpdateRunsNextFrame) {
  class Scheduler : public engine::Component {
   public:
    std::vector<std::string>* calls;
    bool done = false;

   protected:
    void Update() override {
      if (done) return;
      done = true;
      // The callback captures a copy of the list pointer, not the component.
      auto* c = calls;
      DelayedCall::WaitForFrame([c] { c->push_back(At("call")); });
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Scheduler>();
  s->calls = &calls;
  // No 1 is subtracted here, unlike in the table test: the call is scheduled inside the next
  // frame, which must itself count as frame 1.
  g_base = engine::Time::FrameCount();
  Steps(3);
  std::vector<std::string> got;
  // The fixture's probe writes to the same list, so its update and late entries are filtered out.
  for (auto& c : calls)
    if (c.rfind("call", 0) == 0) got.push_back(c);
  // Scheduled in the scheduler's first update (frame 1), so the call lands in frame 2.
  EXPECT_EQ(got, (std::vector<std::string>{"call2"}));
}

TEST_F(DelayedCallTest, GameTimeStandsStillAtTimeScaleZero) {
  int runs = 0;
  engine::Time::SetTimeScale(0);
  DelayedCall::WaitForSeconds(1, [&] { ++runs; });
  // These 12 seconds of steps add no game time. Afterwards 9 steps make 0.9 s, short of the 1 s
  // wait, and 2 more make 1.1 s. Stopping on either side of 1.0 avoids depending on how sums of
  // 0.1 round.
  Steps(120, 0.1f);
  EXPECT_EQ(runs, 0);
  engine::Time::SetTimeScale(1);
  Steps(9, 0.1f);
  EXPECT_EQ(runs, 0);
  Steps(2, 0.1f);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, DiesWithItsHost) {
  struct HostCase {
    const char* name;
    void (*end)(GameObject*);
  };
  const HostCase cases[] = {
      {"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
      {"deactivated", [](GameObject* o) { o->SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* host = GameObject::Create("host")->AddComponent<DelayedCall::Engine>();
    bool ran = false;
    DelayedCall::WaitForSeconds(host, 0.5f, [&] { ran = true; });
    // The wait is under way but not due when the host ends at 0.1 s. The ten steps after that pass
    // well beyond 0.5 s, so a surviving call would have run.
    Step(0.1f);
    c.end(host->GetGameObject());
    Steps(10, 0.1f);
    EXPECT_FALSE(ran);
  }
}

TEST_F(DelayedCallTest, DisablingOnlyTheHostComponentKeepsTheCall) {
  auto* host = GameObject::Create("host")->AddComponent<DelayedCall::Engine>();
  bool ran = false;
  DelayedCall::WaitForFrames(host, 2, [&] { ran = true; });
  // Only the component is switched off while its object stays active; deactivating the object, as
  // in the test above, ends the call.
  host->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(ran);
}

TEST_F(DelayedCallTest, SharedHostSurvivesSingleSceneLoads) {
  engine::SceneLoader::Register("Other", [] { GameObject::Create("thing"); });
  bool ran = false;
  // Scheduled before the scene change, so the pending call itself has to survive the load.
  DelayedCall::WaitForFrames(3, [&] { ran = true; });
  engine::SceneLoader::Load("Other");
  Steps(3);
  EXPECT_TRUE(ran);
  EXPECT_EQ(DelayedCall::SharedEngine()->GetGameObject()->Name(), "delayed_calls");
  EXPECT_TRUE(DelayedCall::SharedEngine()->GetGameObject()->GetScene().IsPersistent());
}

}  // namespace
