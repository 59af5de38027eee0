/*
 * Checks what a tutorial step shows and announces while the player is asked to buy something. A
 * step placed under an openable content puts its arrow on the world canvas when it starts, fires
 * the tutorial model's start event with its number, and on the purchase fires the complete event
 * and gives the arrow back. A fake canvas and listeners on the model record both sides. Setup has
 * to install the canvas and load the model before a step is built, and content has to be loaded,
 * by default or from a save, before its step starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "game/common/text_widget.h"
#include "game/common/world_canvas.h"
#include "game/interactions/openable/regular_openable_object.h"
#include "game/saving/openable_content_save.h"
#include "game/tutorial/openable_content_tutorial.h"
#include "game/tutorial/sequence_branch.h"
#include "mvvm/data_model.h"
#include "saving/binder/codec.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {

namespace rt = corvane::MVVM::Runtime;
using Game::Scripts::Runtime::Interactions::Openable::RegularOpenableObject;
using Game::Scripts::Runtime::Sequencer::SequenceBranch;
using Game::Scripts::Runtime::Tutorial::OpenableContentTutorial;
using Game::Scripts::Runtime::UI::ITextWidget;
using Game::Scripts::Runtime::UI::IWorldCanvas;

using testing_support::RepoContent;

// Stands in for the arrow's text, so a test can read back what the step wrote on it.
class Label : public engine::Component, public ITextWidget {
 public:
  std::string text;
  void SetWidgetText(const std::string& t) override { text = t; }
};

// Hands out a fresh labelled object per link, following its target, and takes it back.
class Canvas : public IWorldCanvas {
 public:
  std::vector<engine::GameObject*> shown;
  engine::Transform* target = nullptr;
  engine::GameObject* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* t) override {
    // Remembers only the latest target, enough for tests that show one arrow at a time.
    target = t;
    engine::GameObject* o = engine::GameObject::Create(uiTemplate->Name());
    o->AddComponent<Label>();
    shown.push_back(o);
    return o;
  }
  void ReturnToPool(engine::GameObject* instance) override {
    // Taken off the list before it is destroyed, so the list never holds a dead object and its
    // size is the number of arrows still out.
    std::erase(shown, instance);
    engine::GameObject::Destroy(instance);
  }
};

class TutorialStepTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // The current canvas is global state pointing at a member of this fixture, so TearDown has to
    // clear it before the fixture goes away.
    IWorldCanvas::SetCurrent(&canvas);
    engine::AssetStore::LoadFolder(RepoContent() / "models");
    model = engine::AssetStore::Get<rt::DataModel>("TutorialModel");
    rt::TutorialInterface events(model);
    // These listeners write starts and completions into one list, so the tests compare their order
    // as well as their number.
    events.TutorialStart.GenericInvoked().Add([this](const std::int32_t& step) { announced.push_back("start " + std::to_string(step)); });
    events.TutorialComplete.Invoked().Add([this] { announced.push_back("complete"); });
    arrowTemplate.SetPrototype(engine::GameObject::Create("Arrow"));
  }
  void TearDown() override {
    IWorldCanvas::SetCurrent(nullptr);
    DriverTest::TearDown();
  }
  // A purchase step over content of price 10, below that content, as levels place it.
  OpenableContentTutorial* PurchaseStep(RegularOpenableObject*& content, const std::string& text) {
    engine::GameObject* root = engine::GameObject::Create("content");
    // Switched off while the parts are put together and on again at the end, so neither component
    // becomes active before its Setup has run.
    root->SetActive(false);
    content = root->AddComponent<RegularOpenableObject>();
    content->Setup("milk", 10);
    auto* step = engine::GameObject::Create("step", root)->AddComponent<OpenableContentTutorial>();
    step->SetupTutorial(rt::TutorialInterface(model), &arrowTemplate, text);
    root->SetActive(true);
    return step;
  }
  // The last arrow handed out, or nullptr when none is showing.
  const ITextWidget* ShownLabel() const {
    return canvas.shown.empty() ? nullptr : canvas.shown.back()->GetComponent<ITextWidget>();
  }

  Canvas canvas;
  rt::DataModel* model = nullptr;
  engine::Template arrowTemplate;
  std::vector<std::string> announced;
};

TEST_F(TutorialStepTest, AStepShowsItsArrowOverItselfAnnouncesItsNumberAndCompletesOnce) {
  RegularOpenableObject* content = nullptr;
  OpenableContentTutorial* step = PurchaseStep(content, "Buy the milk shelf");
  // Loads the content as not yet bought, the state a new game gives it.
  content->LoadDefault();
  auto* branch = engine::GameObject::Create("branch")->AddComponent<SequenceBranch>();
  branch->Setup({step}, {});
  branch->StartSequence();
  ASSERT_EQ(canvas.shown.size(), 1u);
  // The arrow follows the step's own transform and not the content's, so where the step is placed
  // decides where the arrow points.
  EXPECT_EQ(canvas.target, &step->GetTransform());
  EXPECT_EQ(dynamic_cast<const Label*>(ShownLabel())->text, "Buy the milk shelf");
  EXPECT_EQ(announced, (std::vector<std::string>{"start 0"}));

  // Heard both as a receiver and through the opening event: one completion.
  EXPECT_TRUE(content->AddToOpenProgress(10));
  // A second "complete" would show up in the list as an extra entry, so the exact comparison is
  // what proves the single completion.
  EXPECT_EQ(announced, (std::vector<std::string>{"start 0", "complete"}));
  EXPECT_TRUE(branch->IsCompleted());
  EXPECT_TRUE(canvas.shown.empty());
}

TEST_F(TutorialStepTest, AStepWhoseContentIsAlreadyBoughtIsSkippedWithoutArrowOrAnnouncement) {
  RegularOpenableObject* content = nullptr;
  OpenableContentTutorial* step = PurchaseStep(content, "Buy");
  Game::Scripts::Runtime::Interactions::Openable::OpenableContentSave bought;
  bought.progress = 10;
  bought.isOpened = true;
  // Loading a bought record completes the step before any branch has started, which is why the
  // branch then passes over it in silence.
  ASSERT_TRUE(content->TryLoad(corvane::Saving::Runtime::Value::Of(bought)));
  EXPECT_TRUE(step->IsCompletedSequence());
  auto* branch = engine::GameObject::Create("branch")->AddComponent<SequenceBranch>();
  branch->Setup({step}, {});
  branch->StartSequence();
  EXPECT_TRUE(branch->IsCompleted());
  EXPECT_TRUE(canvas.shown.empty());
  EXPECT_TRUE(announced.empty());
}

TEST_F(TutorialStepTest, StoppingAStepReturnsItsArrow) {
  RegularOpenableObject* content = nullptr;
  OpenableContentTutorial* step = PurchaseStep(content, "Buy");
  content->LoadDefault();
  // Started without a branch, so the number announced is simply the one passed in.
  step->StartSequence(4, false);
  EXPECT_EQ(canvas.shown.size(), 1u);
  EXPECT_EQ(announced, (std::vector<std::string>{"start 4"}));
  step->StopSequence();
  // Stopping gives the arrow back without completing the step, and the step forgets it as well:
  // its pointer must be null and not left on a destroyed object.
  EXPECT_TRUE(canvas.shown.empty());
  EXPECT_EQ(step->ActiveTutorialUi(), nullptr);
}

}  // namespace
