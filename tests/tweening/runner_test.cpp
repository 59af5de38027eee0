/*
 * Exercises the authored side of tweening: runner components and tween assets are loaded from JSON
 * text, and the objects they move are checked after stepping. A scene is loaded first, then a
 * runner is looked up by object name, optionally given listeners, and run; it builds its tween
 * from an asset or inline modules and takes targets from its blackboard. Runner events are
 * collected in the fixture's shared list, so listeners go on before the run. The last two tests
 * cover a scope object that pushes its tween and the reuse of pooled modules without allocation.
 */
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "tests/testing/alloc_counter.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/authoring/tween_constructor.h"
#include "tweening/authoring/tween_runner.h"
#include "tweening/authoring/tween_sequence_runner.h"
#include "tweening/authoring/tweening_extentions.h"
#include "tweening/modules/color_module.h"
#include "tweening/modules/position_module.h"
#include "tweening/modules/scale_module.h"
#include "tweening/modules/timeline_module.h"
#include "engine/fields_json.h"

namespace tweening_test {

// A module type whose binding names a blackboard field that does not exist.
class BadlyBoundModule final : public TweenModule<BadlyBoundModule> {
 public:
  // Lists the fields that authored JSON can set. A plain entry takes its value from the JSON,
  // while a bound one takes it from the named blackboard field.
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_value", &BadlyBoundModule::_value);
    // The broken binding comes before the good one, so the test also shows that a failed lookup
    // does not stop the bindings after it.
    BindBlackboardField(f, "_target", &BadlyBoundModule::_target, "noSuchField");
    BindBlackboardField(f, "_scale", &BadlyBoundModule::_scale, "scale");
  }
  bool RelativeValues() const override { return false; }
  void OnUpdate(float) override {}
  // Copies field by field, so a field added to this type has to be added here too, or copies will
  // lose it.
  void CopyValuesTo(BadlyBoundModule& to) const override {
    to._value = _value;
    to._target = _target;
    to._scale = _scale;
  }
  float _value = 0;
  engine::Ref<engine::GameObject> _target;
  engine::Vector3 _scale;

 protected:
  void Activate() override {}
};
// The string is the type name used in the test scene's JSON, and it also appears in the expected
// log message, so all three have to agree.
TWEEN_REGISTER_MODULE(BadlyBoundModule, "TestBadlyBoundModule");

namespace {

using engine::GameObject;

// A rise of one unit (relative position) in one second, shared by runners.
const char* kRise = R"({"assets": [{"id": "rise", "type": "TweenObject", "fields": {"_inlineTween": {
    "_baseData": {"duration": 1},
    "_tweenModules": [{"type": "PositionModule", "fields": {"_relativeValues": true, "_vector": [0, 1, 0]}}]}}}]})";

class RunnerTest : public TweeningTest {
 protected:
  // Loads a scene of the given objects (JSON array text) with the rise asset.
  void LoadScene(const std::string& objects) {
    // The object array is spliced into the scene text and the final braces close the scene and the
    // document. The scene name has to match the one passed to Load. The asset is loaded in the
    // same call, so that scenes can refer to it by id.
    engine::AssetStore::LoadTexts({{"rise.json", kRise}, {"scene.json", R"({"scene": {"name": "S", "objects": )" + objects + "}}"}});
    engine::SceneLoader::Load("S");
  }
  GameObject* Find(const std::string& name) {
    // Looks at root objects only and returns the first one with the name. Y and RunnerOn use the
    // result without a null check, so tests have to pass names that exist in the loaded scene.
    for (GameObject* o : engine::SceneLoader::ActiveScene().RootObjects())
      if (o->Name() == name) return o;
    return nullptr;
  }
  float Y(const std::string& name) { return Find(name)->GetTransform().Position().y; }
  template <class R>
  R& RunnerOn(const std::string& name) {
    return *Find(name)->GetComponent<R>();
  }
  // The three listeners append to one list, so a comparison checks the order of the events as well
  // as their presence. They capture the fixture, which has to outlive the runner's events.
  void Listen(TweenRunnerBase& runner) {
    runner.TweenPlayed().AddListener([this](ITween&) { events.push_back("played"); });
    runner.TweenStarted().AddListener([this](ITween&) { events.push_back("started"); });
    runner.TweenCompleted().AddListener([this](ITween&) { events.push_back("completed"); });
  }
};

// The behaviour flags are not given here, so tests using this scene get the component's defaults
// unless they set them in code.
const char* kRunnerOnA = R"([
  {"id": "a", "name": "a"},
  {"id": "r", "name": "runner", "components": [{"type": "TweenRunner", "fields": {
    "_tweenObject": {"asset": "rise"}, "_blackboard": {"transformTarget": {"object": "a"}}}}]}])";

TEST_F(RunnerTest, InitialFlagsDoNothingOnEnableStopAndResetOnDisableAndPlayOnRun) {
  LoadScene(kRunnerOnA);
  auto& runner = RunnerOn<TweenRunner>("runner");
  Listen(runner);
  Steps(3, 0.1f);
  EXPECT_FALSE(runner.Handle().IsAlive());
  EXPECT_EQ(Y("a"), 0.0f);

  runner.Run();
  // Both events arrive during Run, before a single step: the tween starts inside the push and the
  // runner reports it as played afterwards.
  EXPECT_EQ(events, (std::vector<std::string>{"started", "played"}));
  Steps(5, 0.1f);
  EXPECT_NEAR(Y("a"), 0.5f, 1e-4f);

  Find("runner")->SetActive(false);  // stop silently, back to the start values
  EXPECT_NEAR(Y("a"), 0.0f, 1e-5f);
  // Twelve steps are longer than the whole tween, so one that was still running after the reset
  // would show up as movement. The event list also stays without a completion.
  Steps(12, 0.1f);
  EXPECT_NEAR(Y("a"), 0.0f, 1e-5f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "played"}));
  EXPECT_FALSE(runner.Handle().IsAlive());
}

TEST_F(RunnerTest, FlagsRunInTheOrderStopResetPlay) {
  LoadScene(kRunnerOnA);
  auto& runner = RunnerOn<TweenRunner>("runner");
  // The order is fixed by the runner, not by how the flags are combined. If playing came first,
  // the stop would end the tween that had just started.
  runner.SetOnRunBehaviour(AutoBehaviour::Stop | AutoBehaviour::Reset | AutoBehaviour::Play);
  runner.Run();
  Steps(5, 0.1f);
  TweenHandle first = runner.Handle();
  runner.Run();  // the first is stopped and reset before the second starts from the start
  // Passes if the first tween is gone or if it lives on as stopped. The IsAlive test comes first
  // so that a dead handle is not read.
  EXPECT_FALSE(first.IsAlive() && !first.Value()->Stopped());
  Steps(5, 0.1f);
  // The second run starts from 0 again and reaches 0.5 in half a second. Without the reset it
  // would start at 0.5 and be at 1.0 here.
  EXPECT_NEAR(Y("a"), 0.5f, 1e-4f);

  runner.SetOnEnableBehaviour(AutoBehaviour::Play);
  Find("runner")->SetActive(false);
  EXPECT_NEAR(Y("a"), 0.0f, 1e-5f);
  Find("runner")->SetActive(true);
  EXPECT_TRUE(runner.Handle().IsAlive());
}

TEST_F(RunnerTest, RunTwiceWithoutStopLeavesTwoTweensAndStopEndsOnlyTheSecond) {
  LoadScene(kRunnerOnA);
  auto& runner = RunnerOn<TweenRunner>("runner");
  runner.Run();
  Steps(5, 0.1f);
  TweenHandle first = runner.Handle();
  runner.Run();  // starts from where the first has brought the object
  // The runner's handle refers to its latest tween, so Stop reaches the second one and the first
  // keeps moving.
  runner.Stop();
  Steps(3, 0.1f);
  ASSERT_TRUE(first.IsAlive());
  EXPECT_FALSE(first.Value()->Stopped());
  EXPECT_FALSE(runner.Handle().IsAlive());
  Steps(10, 0.1f);
  // The first tween goes from 0 to 1. The second would have run from 0.5 to 1.5, so ending at 1
  // shows that it no longer writes.
  EXPECT_NEAR(Y("a"), 1.0f, 1e-4f);
}

TEST_F(RunnerTest, RunnersSharingATweenAssetAnimateTheirOwnTargets) {
  // Run is not called in this test; the _onEnable value in the scene starts both runners when it
  // loads.
  LoadScene(R"([
    {"id": "a", "name": "a"}, {"id": "b", "name": "b", "position": [0, 5, 0]},
    {"id": "ra", "name": "ra", "components": [{"type": "TweenRunner", "fields": {"_onEnable": 4,
      "_tweenObject": {"asset": "rise"}, "_blackboard": {"transformTarget": {"object": "a"}}}}]},
    {"id": "rb", "name": "rb", "components": [{"type": "TweenRunner", "fields": {"_onEnable": 4,
      "_tweenObject": {"asset": "rise"}, "_overrideBaseData": true, "_baseData": {"duration": 2},
      "_blackboard": {"transformTarget": {"object": "b"}}}}]}])");
  Steps(10, 0.1f);
  EXPECT_NEAR(Y("a"), 1.0f, 1e-4f);
  // One second is half of the overridden two, so b has risen from 5 to 5.5 while a, on the asset's
  // own duration, has finished its whole unit.
  EXPECT_NEAR(Y("b"), 5.5f, 1e-4f);  // the runner's own duration with the asset's modules
  Steps(12, 0.1f);
  EXPECT_NEAR(Y("b"), 6.0f, 1e-4f);
}

TEST_F(RunnerTest, ABindingToAMissingBlackboardFieldIsLoggedAndKeepsTheAuthoredValue) {
  LoadScene(R"([{"id": "r", "name": "runner", "components": [{"type": "TweenRunner", "fields": {
    "_tweenSource": 1, "_blackboard": {"scale": [2, 3, 4]},
    "_inlineTween": {"_tweenModules": [{"type": "TestBadlyBoundModule", "fields": {"_value": 7}}]}}}]}])");
  // The log is read before the test constructs a tween, so the error comes from loading the scene.
  // Exactly one is expected, since the scale binding is valid.
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (std::vector<std::string>{
                "Field _target in type TestBadlyBoundModule refrencing non-existing blackboard field \"noSuchField\""}));
  auto& runner = RunnerOn<TweenRunner>("runner");
  TweenHandle h = runner.ConstructTween();
  auto* m = dynamic_cast<BadlyBoundModule*>(h.GetValue()->Modules().at(0));
  ASSERT_NE(m, nullptr);
  // The authored 7 and the blackboard scale both have to reach the module of the constructed
  // tween, although its other binding failed.
  EXPECT_EQ(m->_value, 7.0f);
  EXPECT_EQ(m->_scale, (engine::Vector3{2, 3, 4}));  // the existing binding still applies
}

TEST_F(RunnerTest, BrokenAuthoredModulesAreRefusedWithTheirPlace) {
  EXPECT_THROW(
      {
        try {
          // The expected text gives the file and the path down the JSON nesting: first asset, its
          // fields, the inline tween, first module. The error is raised while loading, before a
          // scene or runner exists.
          engine::AssetStore::LoadTexts({{"bad.json", R"({"assets": [{"id": "x", "type": "TweenObject", "fields": {
            "_inlineTween": {"_tweenModules": [{"type": "NoSuchModule"}]}}}]})"}});
        } catch (const engine::ContentException& e) {
          EXPECT_STREQ(e.what(),
                       "bad.json: at /assets/0/fields/_inlineTween/_tweenModules/0: unknown tween module type 'NoSuchModule'");
          throw;
        }
      },
      engine::ContentException);
}

TEST_F(RunnerTest, SequenceRunnerSkipsDisabledEntriesWithCachesStillAligned) {
  LoadScene(R"([{"id": "a", "name": "a"}, {"id": "r", "name": "runner", "components": [{"type": "TweenSequenceRunner",
    "fields": {"_tweenSourceType": 2, "_sequenceMode": 0, "_blackboard": {"transformTarget": {"object": "a"}},
    "_inlineTweens": [
      {"_baseData": {"duration": 1}, "_tweenModules": [{"type": "PositionModule", "fields": {"_relativeValues": true, "_vector": [0, 1, 0]}}]},
      {"_enabledInSequence": false, "_baseData": {"duration": 1}, "_tweenModules": [{"type": "ScaleModule", "fields": {"_scale": [5, 5, 5]}}]},
      {"_baseData": {"duration": 1}, "_tweenModules": [{"type": "PositionModule", "fields": {"_relativeValues": true, "_vector": [0, 2, 0]}}]}]}}]}])");
  auto& runner = RunnerOn<TweenSequenceRunner>("runner");
  Listen(runner);
  // The caches keep one slot for each authored entry, the disabled one included, so that the third
  // entry still finds its own slot. Only the two enabled entries become members of the sequence.
  EXPECT_EQ(runner.Caches().size(), 3u);
  runner.Run();
  auto* sequence = static_cast<TweenSequence*>(runner.Handle().Value());
  ASSERT_EQ(sequence->Tweens().size(), 2u);
  for (int i = 0; i < 40 && runner.Handle().IsAlive(); ++i) Step(0.1f);
  // Both members captured their start when the sequence was built: the last one moves from 0.
  EXPECT_NEAR(Y("a"), 2.0f, 1e-4f);
  // The disabled entry would have scaled the object to 5, so an unchanged scale shows that it did
  // not run.
  EXPECT_EQ(Find("a")->GetTransform().LocalScale(), engine::Vector3::One());
  EXPECT_EQ(events, (std::vector<std::string>{"started", "played", "completed"}));
}

TEST_F(RunnerTest, AnEmptySequenceRunnerRefusesToStart) {
  LoadScene(R"([{"id": "r", "name": "runner", "components": [{"type": "TweenSequenceRunner", "fields": {
    "_tweenSourceType": 2, "_inlineTweens": [{"_enabledInSequence": false}]}}]}])");
  // The only entry is disabled, which leaves the sequence without members, and a sequence without
  // members cannot be started.
  EXPECT_THROW(RunnerOn<TweenSequenceRunner>("runner").Run(), engine::InvalidOperationException);
}

TEST_F(RunnerTest, ConstructTweenAndCompleteAppliesTheEndStateDuringTheCall) {
  LoadScene(kRunnerOnA);
  auto& runner = RunnerOn<TweenRunner>("runner");
  TweenHandle handle;
  TweeningExtentions::ConstructTweenAndComplete(runner, handle, false);
  // No step has been made yet: the end value is written inside the call. The handle is still alive
  // afterwards, but its tween is marked as stopped.
  EXPECT_NEAR(Y("a"), 1.0f, 1e-5f);
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_TRUE(handle.Value()->Stopped());
  // The previous tween completes first when asked; a new one then starts from there.
  TweenHandle previous = handle;
  TweeningExtentions::ConstructTweenAndPush(runner, handle, true);
  Steps(5, 0.1f);
  // The new tween is relative and starts from the finished position, so half way it is at 1 + 0.5
  // = 1.5.
  EXPECT_NEAR(Y("a"), 1.5f, 1e-4f);
}

TEST_F(RunnerTest, AnOutOfRangeSourceIsAnError) {
  // Loading accepts the number as it is; the range is checked when a tween is constructed.
  LoadScene(R"([{"id": "r", "name": "runner", "components": [{"type": "TweenRunner", "fields": {"_tweenSource": 7}}]}])");
  EXPECT_THROW(RunnerOn<TweenRunner>("runner").ConstructTween(), engine::ArgumentOutOfRangeException);
}

TEST_F(RunnerTest, ADestroyedRunnerLeavesItsTweensRunningWithoutIt) {
  LoadScene(kRunnerOnA);
  auto& runner = RunnerOn<TweenRunner>("runner");
  // Without this the default disable behaviour could stop and reset the tween when the runner goes
  // away.
  runner.SetOnDisableBehaviour(AutoBehaviour::None);
  runner.Run();
  Steps(2, 0.1f);
  runner.Run();
  TweenHandle second = runner.Handle();
  GameObject::Destroy(Find("runner"));
  Steps(20, 0.1f);  // the tweens raise their events with nobody listening
  EXPECT_FALSE(second.IsAlive());
  // The second run began after 0.2 s, when y was 0.2, and adds one unit. It also ends last, so its
  // final value of 1.2 is the one that stays.
  EXPECT_NEAR(Y("a"), 1.2f, 1e-3f);
}

TEST_F(RunnerTest, TweenConstructorPushesAtTheEndOfItsScope) {
  // The value -1 cannot come from an update, so the 0 at the end shows that the push itself made a
  // first update at progress 0.
  float progress = -1;
  TweenHandle tween;
  {
    TweenConstructor scope(1.0f, tween, UpdateType::Update);
    tween.AddOnUpdate([&progress](float p) { progress = p; });
    EXPECT_FALSE(tween.Value()->Pushed());
  }
  EXPECT_TRUE(tween.Value()->Pushed());
  EXPECT_EQ(progress, 0.0f);
}

TEST_F(RunnerTest, RunnerTweensReturnTheirModulesAndAllocateNothingOnceWarm) {
  LoadScene(R"([{"id": "a", "name": "a", "components": [{"type": "CanvasGroup"}]},
    {"id": "r", "name": "runner", "components": [{"type": "TweenRunner", "fields": {"_tweenSource": 1,
    "_blackboard": {"transformTarget": {"object": "a"}, "canvasGroupTarget": {"object": "a", "component": "CanvasGroup"}},
    "_inlineTween": {"_baseData": {"duration": 0.05}, "_tweenModules": [
      {"type": "PositionModule", "fields": {"_vector": [0, 1, 0]}},
      {"type": "ScaleModule", "fields": {"_scale": [2, 2, 2]}},
      {"type": "ColorModule", "fields": {"_targetType": 0, "_color": [1, 1, 1, 0]}}]}}}]}])");
  auto& runner = RunnerOn<TweenRunner>("runner");
  Step();
  // The counts are taken as a baseline, because other modules may be active already. One run adds
  // one position module, and the count must fall back when the tween ends.
  const int position = PositionModule::Pool().CountActive();
  const int scale = ScaleModule::Pool().CountActive();
  const int color = ColorModule::Pool().CountActive();
  runner.Run();
  EXPECT_EQ(PositionModule::Pool().CountActive(), position + 1);
  for (int i = 0; i < 10 && runner.Handle().IsAlive(); ++i) Step();
  ASSERT_FALSE(runner.Handle().IsAlive());
  EXPECT_EQ(PositionModule::Pool().CountActive(), position);
  EXPECT_EQ(ScaleModule::Pool().CountActive(), scale);
  EXPECT_EQ(ColorModule::Pool().CountActive(), color);
  EXPECT_NEAR(Y("a"), 1.0f, 1e-5f);

  // Starts a new tween on each of 60 steps without waiting for the last one. The ten steps
  // afterwards let the remaining tweens finish, so their modules are back before the active count
  // is compared.
  auto stream = [&] {
    for (int i = 0; i < 60; ++i) {
      runner.Run();
      Step();
    }
    Steps(10);
  };
  stream();  // warm: pools, tweens' lists, the runner's list of its tweens
  const int all = PositionModule::Pool().CountAll();
  // Created after the warm-up and read right after the second stream, so that the growth of pools
  // and lists in the first stream is left out.
  testing_support::AllocationCounter counter;
  stream();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(PositionModule::Pool().CountAll(), all);
  EXPECT_EQ(PositionModule::Pool().CountActive(), position);
}

}  // namespace
}  // namespace tweening_test
