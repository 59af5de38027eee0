/*
 * Checks how a WorldGraph is read from JSON and how LinearResolver walks it as a single chain. The
 * fixture loads the handles and their passages first, then each test loads a graph that refers to
 * them by id. The resolver follows a node's first connection forwards and finds a previous level
 * by walking from the entry, so nodes off that walk have no previous. Handles are matched by GUID
 * and not by object, which is why the set includes a second asset with A's GUID.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/asset_store.h"
#include "engine/exceptions.h"
#include "scene_management/linear_resolver.h"
#include "scene_management/world_graph.h"
#include "tests/scene_management/scene_flow_content.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::SceneManagement::Runtime::LinearResolver;
using corvane::SceneManagement::Runtime::ResolveResult;
using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::SceneHandlePassage;
using corvane::SceneManagement::Runtime::WorldGraph;
using engine::AssetStore;
using scene_flow_test::GraphJson;
using scene_flow_test::HandlesJson;
using Nodes = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Logged once for each repeated node, so two repeats give two lines.
const char* const DUPLICATE_LINE = "There is duplicate entries of SceneHandle's in nodes list, they will be ignored";

class WorldGraphTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // B, C and D use their id as path, and every GUID left empty becomes "guid-" plus the id. That
    // is how A2, given "guid-A" outright, ends up sharing A's identity.
    AssetStore::LoadTexts({{"handles.json", HandlesJson({{"A", "Levels/A"}, {"B"}, {"C"}, {"D"},
                                                          // Another asset with A's identity.
                                                          {"A2", "Levels/A", "guid-A"},
                                                          {"NoRef", "Levels/NoRef", "", "", false}})}});
  }
  // The graph is looked up by id afterwards, so graphs loaded in the same test are given different
  // ids.
  WorldGraph* Load(const std::string& id, const std::string& entry, const Nodes& nodes) {
    AssetStore::LoadTexts({{id + ".json", GraphJson(id, entry, nodes)}});
    return AssetStore::Get<WorldGraph>(id);
  }
  static SceneHandle* H(const std::string& id) { return AssetStore::Get<SceneHandle>(id); }
  static SceneHandlePassage* P(const std::string& id) { return AssetStore::Get<SceneHandlePassage>(id); }
  // A null handle becomes "", the same value the chain cases use for a failed lookup, so one
  // comparison covers both outcomes.
  static std::string Name(SceneHandle* h) { return h ? h->Name() : ""; }
  static std::vector<std::string> Names(const std::vector<SceneHandle*>& handles) {
    std::vector<std::string> out;
    for (SceneHandle* h : handles) out.push_back(Name(h));
    return out;
  }
};

struct ChainCase {
  const char* name;
  std::string entry;
  Nodes nodes;
  std::vector<std::string> collected;  // CollectScenes(false)
  std::vector<std::pair<std::string, std::string>> next;      // from -> expected ("" fails)
  std::vector<std::pair<std::string, std::string>> previous;  // from -> expected ("" fails)
};

// Next works for a node off the chain, such as D leading to A, because it needs only that node's
// first connection. Previous needs the walk from the entry: when the chain loops to A, the
// previous of A is C and not D, which the walk never reaches. Without an entry every previous
// lookup fails, though next still works.
TEST_F(WorldGraphTest, LinearWalksFollowFirstConnectionsAndAlwaysEnd) {
  // In the loop that misses the entry, the walk goes A, B, C and back to B, so it stops with three
  // scenes collected. B can be reached from both A and C, and its previous is A, the first one
  // met. With several connections, A leads to C then B, but only C is followed, so B is left out.
  // An entry without a node is still collected, as in the case that yields D alone.
  const std::vector<ChainCase> cases = {
      {"chain that ends", "A", {{"A", {"B"}}, {"B", {"C"}}, {"C", {}}}, {"A", "B", "C"},
       {{"A", "B"}, {"B", "C"}, {"C", ""}}, {{"A", ""}, {"B", "A"}, {"C", "B"}}},
      {"chain that loops to the entry", "A", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}, {"D", {"A"}}}, {"A", "B", "C"},
       {{"A", "B"}, {"C", "A"}, {"D", "A"}}, {{"A", "C"}, {"B", "A"}, {"C", "B"}, {"D", ""}}},
      {"loop that misses the entry", "A", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"B"}}, {"D", {"A"}}}, {"A", "B", "C"},
       {{"C", "B"}, {"D", "A"}}, {{"A", ""}, {"B", "A"}, {"C", "B"}, {"D", ""}}},
      {"several connections", "A", {{"A", {"C", "B"}}, {"B", {"A"}}, {"C", {}}}, {"A", "C"},
       {{"A", "C"}, {"C", ""}}, {{"C", "A"}, {"B", ""}}},
      {"entry without a node", "D", {{"A", {"B"}}, {"B", {}}}, {"D"}, {{"D", ""}}, {{"D", ""}, {"B", ""}}},
      {"no entry", "", {{"A", {"B"}}, {"B", {}}}, {}, {{"A", "B"}}, {{"B", ""}}},
  };
  int index = 0;
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives the graphs the ids g0 to g5, so no case picks up the graph of another.
    WorldGraph* graph = Load("g" + std::to_string(index++), c.entry, c.nodes);
    ASSERT_NE(graph, nullptr);
    LinearResolver resolver(graph);
    EXPECT_EQ(Names(resolver.CollectScenes(false)), c.collected);
    EXPECT_EQ(Names(LinearResolver::CollectScenes(graph, false)), c.collected);
    for (auto& [from, expected] : c.next) {
      ResolveResult r = resolver.ResolveNext(H(from));
      EXPECT_EQ(static_cast<bool>(r), !expected.empty()) << "next of " << from;
      EXPECT_EQ(Name(r.connectedHandle), expected) << "next of " << from;
    }
    for (auto& [from, expected] : c.previous) {
      ResolveResult r = resolver.ResolvePrevious(H(from));
      EXPECT_EQ(static_cast<bool>(r), !expected.empty()) << "previous of " << from;
      EXPECT_EQ(Name(r.connectedHandle), expected) << "previous of " << from;
    }
  }
}

TEST_F(WorldGraphTest, ResultsNameThePassagesOnBothSides) {
  LinearResolver resolver(Load("g", "A", {{"A", {"B"}}, {"B", {}}}));
  ResolveResult next = resolver.ResolveNext(H("A"));
  // The own passage is on the side of the handle asked about and the connected one is at the far
  // end. For ResolvePrevious the same connection A.out to B.in is read backwards, so the roles
  // swap.
  EXPECT_EQ(next.ownPassage, P("A.out"));
  EXPECT_EQ(next.connectedPassage, P("B.in"));
  ResolveResult previous = resolver.ResolvePrevious(H("B"));
  EXPECT_EQ(previous.ownPassage, P("B.in"));
  EXPECT_EQ(previous.connectedHandle, H("A"));
  EXPECT_EQ(previous.connectedPassage, P("A.out"));
  ResolveResult entry = resolver.ResolveEntryPoint();
  // Nothing leads into the entry point, so it has no own passage.
  EXPECT_EQ(entry.ownPassage, nullptr);
  EXPECT_EQ(entry.connectedHandle, H("A"));
  EXPECT_EQ(entry.connectedPassage, P("A.in"));
}

TEST_F(WorldGraphTest, LookupsByGuidAndPath) {
  LinearResolver resolver(Load("g", "B", {{"A", {"B"}}, {"B", {"C"}}, {"C", {}}, {"NoRef", {}}}));
  // Another instance with a graph handle's GUID resolves from the graph's handle.
  EXPECT_EQ(resolver.ResolveNext(H("A2")).connectedHandle, H("B"));
  EXPECT_EQ(resolver.ResolvePrevious(H("C")).connectedHandle, H("B"));

  // A lookup by GUID follows no connection, so both passages stay null.
  ResolveResult byGuid = resolver.ResolveGUID("guid-C");
  EXPECT_TRUE(byGuid);
  EXPECT_EQ(byGuid.connectedHandle, H("C"));
  EXPECT_EQ(byGuid.ownPassage, nullptr);
  EXPECT_EQ(byGuid.connectedPassage, nullptr);
  // An unknown GUID falls back to the entry level and still succeeds, so success alone does not
  // prove a match. The result can be told apart by its passage, B.in. "GUID-C" lands here because
  // GUIDs are compared with case.
  for (const char* unknown : {"", "guid-D", "GUID-C"}) {
    SCOPED_TRACE(unknown);
    ResolveResult r = resolver.ResolveGUID(unknown);
    EXPECT_TRUE(r);
    EXPECT_EQ(r.connectedHandle, H("B"));
    EXPECT_EQ(r.connectedPassage, P("B.in"));
  }

  SceneHandle* found = nullptr;
  // Paths, unlike GUIDs, match regardless of case.
  EXPECT_TRUE(resolver.TryGetHandleFromScenePath("levels/a", found));
  EXPECT_EQ(found, H("A"));
  // The node is in the graph and the path is the same, but a handle without a scene reference does
  // not match. The output still held A from the previous call and is reset to null.
  EXPECT_FALSE(resolver.TryGetHandleFromScenePath("Levels/NoRef", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(Names(resolver.AllSceneHandles()), (std::vector<std::string>{"A", "B", "C", "NoRef"}));

  LinearResolver noEntry(Load("h", "", {{"A", {"B"}}}));
  EXPECT_FALSE(noEntry.ResolveEntryPoint());
  // With no entry there is nothing to fall back to, so an unknown GUID fails here, while a known
  // one still resolves.
  EXPECT_FALSE(noEntry.ResolveGUID("guid-D"));
  EXPECT_TRUE(noEntry.ResolveGUID("guid-A"));
}

TEST_F(WorldGraphTest, DuplicateNodesAreLoggedAndTheFirstWins) {
  WorldGraph* graph = Load("g", "A", {{"A", {"B"}}, {"B", {}}, {"A", {"C"}}, {"B", {"A"}}});
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{DUPLICATE_LINE, DUPLICATE_LINE}));
  EXPECT_EQ(Names(graph->GetAllSceneHandles()), (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(graph->GetConnections(H("A")).size(), 1u);
  // A keeps the connection of its first node, to B; the repeated node's connection to C is
  // ignored.
  EXPECT_EQ(graph->GetConnections(H("A"))[0].To(), P("B.in"));
  // C is named only by an ignored connection, so it has no node. Asking for its connections gives
  // an empty list, not an error.
  EXPECT_TRUE(graph->GetConnections(H("C")).empty());
  EXPECT_FALSE(graph->ContainsNode(H("C")));
  EXPECT_EQ(Names(LinearResolver(graph).CollectScenes(false)), (std::vector<std::string>{"A", "B"}));
}

TEST_F(WorldGraphTest, TwoHandlesWithOneGuidCannotBeResolved) {
  // A and A2 are different assets, so the graph itself loads. The clash is found when the resolver
  // is built, where one GUID would stand for two handles.
  WorldGraph* graph = Load("g", "A", {{"A", {"B"}}, {"B", {}}, {"A2", {}}});
  try {
    LinearResolver resolver(graph);
    // Reached only if the constructor does not throw.
    FAIL() << "expected an error";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "World graph 'g': scene handles 'A' and 'A2' have the same GUID 'guid-A'");
  }
}

}  // namespace
