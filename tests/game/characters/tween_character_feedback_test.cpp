/*
 * Takes a player and a bot through TweenCharacterFeedback under the four white list settings. For
 * each setting a fresh zone gets two ProbeRunners, one given as the enter tween and one as the
 * exit tween, and the test sends the enter and exit calls by hand. The run counts and Playing then
 * show which tweens the feedback started or stopped after each call.
 */
#include <gtest/gtest.h>

#include "game/characters/interaction/tween_character_feedback.h"
#include "tests/game/characters/player_fixture.h"
#include "tweening/tween.h"
#include "tweening/tween_handle.h"

namespace {
using engine::GameObject;
using namespace player_testing;
namespace tw = corvane::Tweening::Runtime;
using Game::Scripts::Runtime::Character;

// A runner whose runs are counted and whose tween stays alive until stopped.
class ProbeRunner : public tw::TweenRunnerBase {
 public:
  int runs = 0;
  bool Playing() const {
    const tw::Tween* tween = _handle.GetValue();
    return tween && !tween->Stopped();
  }

 protected:
  void Init() override { MarkInitialized(); }
  tw::ITweenHandle<>& GetHandle() override { return _handle; }
  // Each run replaces the handle's tween, so Playing speaks of the latest run only, while runs
  // keeps the total.
  void Run_Internal() override {
    ++runs;
    _handle = tw::Tween::Create(100.0f);
    _handle.Push(tw::UpdateType::Update);
  }
  void UnsubscribeAlive() override {}

 private:
  tw::TweenHandle _handle;
};

class TweenCharacterFeedbackTest : public PlayerTest {
 protected:
  Character* Bot(const char* name) {
    GameObject* o = GameObject::Create(name);
    return o->AddComponent<Character>();
  }
};

TEST_F(TweenCharacterFeedbackTest, EnterTweensPlayForTheFirstAdmittedAndExitTweensAfterTheLast) {
  Character* player = MakePlayer({0, 0, 0});
  Character* customer = Bot("customer");
  struct Case {
    ch::WhiteList whiteList;
    bool playerAdmitted, botAdmitted;
  } cases[] = {
      {ch::WhiteList::Everything, true, true},
      {ch::WhiteList::Player, true, false},
      {ch::WhiteList::Bot, false, true},
      {ch::WhiteList::Disable, false, false},
  };
  for (const Case& c : cases) {
    GameObject* zone = GameObject::Create("zone");
    auto* enter = zone->AddComponent<ProbeRunner>();
    auto* exit = zone->AddComponent<ProbeRunner>();
    auto* feedback = zone->AddComponent<ch::TweenCharacterFeedback>();
    feedback->Setup(c.whiteList, {engine::Ref<tw::TweenRunnerBase>(enter)}, {engine::Ref<tw::TweenRunnerBase>(exit)});
    // Everything gives 1 + 1 = 2, Player or Bot gives 1, Disable gives 0.
    int admitted = (c.playerAdmitted ? 1 : 0) + (c.botAdmitted ? 1 : 0);

    feedback->OnCharacterEnter(player);
    feedback->OnCharacterEnter(player);  // not counted twice
    feedback->OnCharacterEnter(customer);
    EXPECT_EQ(feedback->Inside(), static_cast<std::size_t>(admitted));
    EXPECT_EQ(enter->runs, admitted > 0 ? 1 : 0);
    feedback->OnCharacterExit(player);
    // Under Everything the customer is still inside, and under Bot the player never counted, so
    // only the Player case has just lost its last admitted character.
    EXPECT_EQ(exit->runs, admitted == 1 && c.playerAdmitted ? 1 : 0);
    feedback->OnCharacterExit(customer);
    EXPECT_EQ(exit->runs, admitted > 0 ? 1 : 0);
    EXPECT_EQ(enter->Playing(), false);
    EXPECT_EQ(exit->Playing(), admitted > 0);
    // Coming back stops the exit tweens and plays the enter ones again.
    feedback->OnCharacterEnter(player);
    // Under Bot the player is refused, so its return leaves the exit tween playing; under Disable
    // nothing ever played.
    EXPECT_EQ(exit->Playing(), admitted > 0 && !c.playerAdmitted);
    // Everything and Player reach 1 + 1 = 2 runs, Bot stays at 1 and Disable at 0.
    EXPECT_EQ(enter->runs, admitted > 0 ? 1 + (c.playerAdmitted ? 1 : 0) : 0);
    GameObject::Destroy(zone);
  }
}

}  // namespace
