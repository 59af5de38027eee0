#include "engine/fields_json.h"
#include "game/characters/procedural_walk.h"

#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "engine/transform.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;

class ProceduralWalkTest : public testing_support::DriverTest {};

// Walking bobs the visual up to its bob height and leans it forward by the walking value; at
// rest the visual is back at its authored pose.
TEST_F(ProceduralWalkTest, TheWalkingValueBobsAndLeansTheVisualAndRestRestoresIt) {
  auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
  t->SetSource(engine::Json::parse(R"({"id": "root", "name": "Shopper", "components": [{"type": "Animator"},
      {"type": "ProceduralWalk", "fields": {"_visual": {"object": "visual"}, "_bobHeight": 0.1, "_leanDegrees": 10,
        "_swayDegrees": 0}}],
    "children": [{"id": "visual", "name": "Visual", "position": [0, 0.2, 0]}]})"),
               "shopper.json");
  engine::GameObject* root = t->Instantiate();
  auto* animator = root->GetComponent<engine::Animator>();
  engine::Transform& visual = root->FindChild("Visual")->GetTransform();

  animator->SetFloat("Movement", 0.5f);
  float lowest = 1, highest = -1;
  for (int i = 0; i < 120; ++i) {
    Step();
    lowest = std::min(lowest, visual.LocalPosition().y);
    highest = std::max(highest, visual.LocalPosition().y);
    ASSERT_NEAR(visual.LocalEulerAngles().x, 5, 0.01f);  // half the lean at half the walking value
  }
  EXPECT_NEAR(lowest, 0.2f, 0.01f);
  EXPECT_NEAR(highest, 0.25f, 0.005f);  // half the bob height

  animator->SetFloat("Movement", 0);
  Step();
  EXPECT_EQ(visual.LocalPosition(), (Vector3{0, 0.2f, 0}));
  EXPECT_NEAR(engine::Quaternion::Angle(visual.LocalRotation(), engine::Quaternion::Identity()), 0, 1e-3f);
}

}  // namespace
