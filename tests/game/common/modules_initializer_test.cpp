/*
 * Checks how ModulesInitializer finds the modules on its object and its children, initializes them
 * and looks them up afterwards. Small modules derived from Part write each Init and LateInit into
 * the shared list g_calls, which shows the order of the calls across objects. The tests add their
 * modules first and then call Init, since that is when modules are collected.
 */
#include "game/common/modules_initializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using Game::Scripts::Runtime::Modules::IModule;
using Game::Scripts::Runtime::Modules::ModulesInitializer;

std::vector<std::string> g_calls;

// Passes itself as the template argument, so modules are typed by their owner as IModule<Hero>.
// The using lines make Init and IsInited callable from the tests.
class Hero : public ModulesInitializer<Hero> {
 public:
  using ModulesInitializer::Init;
  using ModulesInitializer::IsInited;
};

class IMover {
 public:
  virtual ~IMover() = default;
};

// Stores its owner and logs its calls; the concrete classes add only a tag. Part and IMover also
// serve as the kinds that lookups ask for.
class Part : public engine::Component, public IModule<Hero> {
 public:
  Hero* Owner() const override { return _owner; }
  void Init(Hero* owner) override {
    _owner = owner;
    g_calls.push_back("init " + Tag());
  }
  void LateInit() override { g_calls.push_back("late " + Tag()); }
  virtual std::string Tag() const = 0;

 private:
  Hero* _owner = nullptr;
};

class Walker : public Part, public IMover {
  std::string Tag() const override { return "walker"; }
};
class Bag : public Part {
  std::string Tag() const override { return "bag"; }
};
class Hands : public Part {
  std::string Tag() const override { return "hands"; }
};

class ModulesInitializerTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // The list outlives each test, so entries of an earlier one would otherwise show up here.
    g_calls.clear();
    root = GameObject::Create("hero");
    hero = root->AddComponent<Hero>();
  }
  GameObject* root = nullptr;
  Hero* hero = nullptr;
};

TEST_F(ModulesInitializerTest, InitThenRegisterEachThenLateInitAllOnce) {
  root->AddComponent<Walker>();
  GameObject::Create("bag", root)->AddComponent<Bag>();
  hero->Init(hero);
  // The second call must add nothing to g_calls.
  hero->Init(hero);
  EXPECT_TRUE(hero->IsInited());
  // Both modules have had Init before either gets LateInit, so LateInit may count on its
  // neighbours being initialized.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init walker", "init bag", "late walker", "late bag"}));
  EXPECT_EQ(hero->GetModule<Bag>()->Owner(), hero);
}

TEST_F(ModulesInitializerTest, ModulesOnInactiveChildrenAreIgnored) {
  GameObject* hidden = GameObject::Create("hidden", root);
  hidden->SetActive(false);
  hidden->AddComponent<Bag>();
  root->AddComponent<Walker>();
  hero->Init(hero);
  EXPECT_FALSE(hero->HasModule<Bag>());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init walker", "late walker"}));
}

TEST_F(ModulesInitializerTest, ExactLookupsAndLookupsByKind) {
  Walker* walker = root->AddComponent<Walker>();
  Bag* bag = root->AddComponent<Bag>();
  hero->Init(hero);

  EXPECT_TRUE(hero->HasModule<Walker>());
  EXPECT_FALSE(hero->HasModule<IMover>());  // registered under its concrete class only
  EXPECT_FALSE(hero->HasModule<Part>());
  // Searches by kind instead of by exact class, so the walker is found through its second base.
  EXPECT_EQ(hero->GetModuleWithLinq<IMover>(), walker);
  EXPECT_EQ(hero->GetModuleWithLinq<Part>(), walker);  // first in registration order

  Bag* found = nullptr;
  EXPECT_TRUE(hero->TryGetModule(found));
  EXPECT_EQ(found, bag);
  // A non-null start value shows that a failed lookup writes null; the pointer is never
  // dereferenced.
  Hands* hands = reinterpret_cast<Hands*>(1);
  EXPECT_FALSE(hero->TryGetModule(hands));
  EXPECT_EQ(hands, nullptr);

  std::vector<Part*> parts;
  for (Part* p : hero->GetModules<Part>()) parts.push_back(p);
  EXPECT_EQ(parts, (std::vector<Part*>{walker, bag}));
  int movers = 0;
  // Adds 1 for each non-null result, so a null in the sequence would not count as a mover.
  for (IMover* m : hero->GetModules<IMover>()) movers += m != nullptr;
  EXPECT_EQ(movers, 1);
}

TEST_F(ModulesInitializerTest, MissingModulesFailTheStrictLookups) {
  root->AddComponent<Walker>();
  hero->Init(hero);
  // The two lookups fail with different exceptions: the exact one as a missing key, the one by
  // kind as an invalid operation.
  EXPECT_THROW(hero->GetModule<Bag>(), engine::KeyNotFoundException);
  EXPECT_THROW(hero->GetModuleWithLinq<Hands>(), engine::InvalidOperationException);
}

TEST_F(ModulesInitializerTest, ASecondModuleOfTheSameClassFailsInitAtThatModule) {
  root->AddComponent<Bag>();
  // Modules are registered by class, so a second Bag collides even though it sits on another
  // object.
  GameObject::Create("spare", root)->AddComponent<Bag>();
  try {
    hero->Init(hero);
    FAIL() << "expected a failure";
  } catch (const engine::ArgumentException& e) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the text of the key open.
    EXPECT_EQ(std::string(e.what()).rfind("An item with the same key has already been added. Key: ", 0), 0u);
  }
  // The second bag had Init before the failure; nobody reached LateInit.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init bag", "init bag"}));
}

}  // namespace
