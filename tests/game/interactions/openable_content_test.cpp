/*
 * Drives a RegularOpenableObject directly, with no level or purchasing spot around it, through a
 * default load, a load from a record and payments added to its progress. Results are read from the
 * content's own getters and from a log of strings that Receiver components write when the content
 * calls them. Contents are set up while their object is inactive, then activated, and loaded
 * before a payment is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/interactions/openable/regular_openable_object.h"
#include "game/saving/openable_content_save.h"
#include "saving/binder/codec.h"
#include "tests/testing/driver_fixture.h"

namespace {

using Game::Scripts::Runtime::IOpenableContent;
using Game::Scripts::Runtime::IOpenableContentReceiver;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContentSave;
using Game::Scripts::Runtime::Interactions::Openable::RegularOpenableObject;
using corvane::Saving::Runtime::Value;

// Records what it is told, as "opened" or "loaded open" / "loaded closed".
class Receiver : public engine::Component, public IOpenableContentReceiver {
 public:
  // Not owned: points at the fixture's log. Set it right after AddComponent, because both
  // callbacks dereference it unchecked.
  std::vector<std::string>* calls = nullptr;
  void OnContentOpened() override { calls->push_back(GetGameObject()->Name() + " opened"); }
  // Reads the state during the call, so the content must have applied its record before it tells
  // its receivers.
  void OnContentLoaded(IOpenableContent* content) override {
    calls->push_back(GetGameObject()->Name() + (content->IsOpened() ? " loaded open" : " loaded closed"));
  }
};

class OpenableContentTest : public testing_support::DriverTest {
 protected:
  // Builds content, hidden (inactive) and inactive child, each below the one before. Loading is
  // left to the caller.
  RegularOpenableObject* Make(int price) {
    engine::GameObject* root = engine::GameObject::Create("content");
    root->SetActive(false);
    auto* content = root->AddComponent<RegularOpenableObject>();
    content->Setup("milk", price);
    root->SetActive(true);
    engine::GameObject* hidden = engine::GameObject::Create("hidden", root);
    hidden->SetActive(false);
    // Receivers join after the root was activated, so the content has to look for them later than
    // that. The hidden object gets none, which is why the log shows two entries per event.
    for (engine::GameObject* o : {root, engine::GameObject::Create("inactive child", hidden)})
      o->AddComponent<Receiver>()->calls = &calls;
    return content;
  }
  // Progress and flag are set independently, so a record may contradict itself, such as progress 0
  // with opened true.
  static Value Record(int progress, bool opened) {
    OpenableContentSave save;
    save.progress = progress;
    save.isOpened = opened;
    return Value::Of(save);
  }
  std::vector<std::string> calls;
};

TEST_F(OpenableContentTest, ReceiversOnTheObjectAndBelowItActiveOrNotAreToldAtLoadAndAtOpening) {
  RegularOpenableObject* content = Make(10);
  content->LoadDefault();
  EXPECT_EQ(calls, (std::vector<std::string>{"content loaded closed", "inactive child loaded closed"}));
  calls.clear();
  int opens = 0;
  content->onOpen().Add([&] { ++opens; });
  // With a price of 10, paying 4 counts but returns false; 6 more makes 10 and returns true. The
  // result means that this payment opened the content, not that it was accepted.
  EXPECT_FALSE(content->AddToOpenProgress(4));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(content->AddToOpenProgress(6));
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"content opened", "inactive child opened"}));
  // Opened content refuses more and changes nothing.
  EXPECT_FALSE(content->AddToOpenProgress(5));
  EXPECT_EQ(content->CurrentProgress(), 10);
  EXPECT_EQ(opens, 1);
}

TEST_F(OpenableContentTest, ReceiversUnderNamedRootsElsewhereInTheLevelBelongToTheContentToo) {
  engine::GameObject* fixtures = engine::GameObject::Create("fixtures");
  engine::GameObject::Create("shelf", fixtures)->AddComponent<Receiver>()->calls = &calls;
  engine::GameObject* root = engine::GameObject::Create("content");
  root->SetActive(false);
  auto* content = root->AddComponent<RegularOpenableObject>();
  // The shelf is not below the content, so only the named root leads to it. Naming that root twice
  // must still give one call per receiver.
  content->Setup("milk", 10, {fixtures, fixtures});
  root->SetActive(true);
  content->LoadDefault();
  EXPECT_EQ(calls, (std::vector<std::string>{"shelf loaded closed"}));
}

TEST_F(OpenableContentTest, ALoadedRecordRestoresProgressAndStateAndAForeignOneIsRefused) {
  struct Case {
    int progress;
    bool opened;
    float normalized;
    bool isOpened;
  };
  // Either the flag or a full progress opens: 100 of 100 opens with the flag false, while 0 with
  // the flag true opens yet keeps a normalized progress of 0.
  for (const Case& c : {Case{0, false, 0, false}, Case{40, false, 0.4f, false}, Case{0, true, 0, true}, Case{100, false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.progress << (c.opened ? " opened" : ""));
    calls.clear();
    RegularOpenableObject* content = Make(100);
    ASSERT_TRUE(content->TryLoad(Record(c.progress, c.opened)));
    EXPECT_EQ(content->CurrentProgress(), c.progress);
    EXPECT_FLOAT_EQ(content->ProgressNormalized(), c.normalized);
    EXPECT_EQ(content->IsOpened(), c.isOpened);
    EXPECT_EQ(calls.front(), c.isOpened ? "content loaded open" : "content loaded closed");
    const Value saved = content->ExtractSave();
    EXPECT_EQ(saved.As<OpenableContentSave>().progress, c.progress);
    // Compared with the resulting state, not the loaded flag: the 100 record goes in as false and
    // is saved as true.
    EXPECT_EQ(saved.As<OpenableContentSave>().isOpened, c.isOpened);
  }
  RegularOpenableObject* content = Make(100);
  EXPECT_FALSE(content->TryLoad(Value::Of(std::string("not a record"))));
  EXPECT_EQ(content->CurrentProgress(), 0);
}

TEST_F(OpenableContentTest, APaymentWithoutANoteCountsAndOpensAtOnce) {
  RegularOpenableObject* content = Make(10);
  content->LoadDefault();
  int arrived = 0;
  // With nullptr for the note there is no flight to wait for, so the callback has run and the
  // receivers are told before the call returns.
  EXPECT_TRUE(content->AddToOpenProgress(10, nullptr, [&] { ++arrived; }));
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(calls.back(), "inactive child opened");
}

TEST_F(OpenableContentTest, APriceThatIsNotPositiveIsReportedAndCountsAsOpened) {
  RegularOpenableObject* content = Make(0);
  // No load or payment happens here, so setting up and activating the content must report the
  // price, exactly once.
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (std::vector<std::string>{"OpenableContent content: _price is 0; a price must be positive, so it counts as opened."}));
  EXPECT_TRUE(content->IsOpened());
}

}  // namespace
