/*
 * Checks how DataModelBinder ties the components of its subtree to a data model. A binder uses its
 * definition or a clone of it, and binds when it starts or when SetCurrentModel is called: for
 * each bindable it calls BeforeModelBinded, points the listed handles at the members with the same
 * GUIDs in the current model, then calls AfterModelBinded. CoinsLabel lists its handles by hand,
 * DeclaredLabel through registered bind members. The last two tests cover component references,
 * which are read and written without a binder.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "mvvm/binding_util.h"
#include "mvvm/component_reference.h"
#include "mvvm/component_reference_link.h"
#include "mvvm/data_model_applicator.h"
#include "mvvm/data_model_binder.h"
#include "mvvm/mvvm_extensions.h"
#include "mvvm/value_provider.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace mvvm_test;
using engine::GameObject;
using rt::DataModelBinder;

// A bindable showing one int member.
class CoinsLabel : public rt::DataModelApplicator {
 public:
  rt::Property<std::int32_t> coins;
  // Keeps the hooks in call order, so a test can tell a finished bind from one that stopped
  // between the two.
  std::vector<std::string> calls;

  void BeforeModelBinded() override { calls.push_back("before"); }
  void GetUsedMembers(std::vector<rt::MemberReference>& out) override {
    // Hands out a reference to the handle itself, not its value, so the binder can point the
    // handle at another model's member. An empty handle is left out because it has no GUID to look
    // up.
    if (coins.HasReference()) out.push_back(rt::BindingUtil::GetReference(coins));
  }
  void AfterModelBinded() override { calls.push_back("after"); }
};

// Lists its handles through the declared bind members instead.
class DeclaredLabel : public rt::DataModelApplicator {
 public:
  std::vector<rt::Property<std::int32_t>> values;
  // Holds an inline constant, so there is no member to redirect, though it still counts as a
  // declared bind member.
  rt::ValueProvider<float> limit{1.0f};
  // Makes the binder use the declared list. GetUsedMembers adds nothing, so any redirected handle
  // of this class came by that route.
  bool UseReflectionsBinding() const override { return true; }
  void BeforeModelBinded() override {}
  void GetUsedMembers(std::vector<rt::MemberReference>&) override {}
  void AfterModelBinded() override {}
  static void DeclareBindMembers(rt::BindMemberList<DeclaredLabel>& m) {
    m.Add("values", &DeclaredLabel::values).Add("limit", &DeclaredLabel::limit);
  }
};
// Ties the declared list to the type, which lets GetValidMembers find it by typeid.
BINDING_REGISTER_MEMBERS(DeclaredLabel);

class BindingTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    definition = NewModel("Wallet");
    coins = AddMember<members::IntProperty>(*definition, "coins", 5);
  }
  CoinsLabel* Label(GameObject* parent, const char* name = "label") {
    auto* label = GameObject::Create(name, parent)->AddComponent<CoinsLabel>();
    // The handle starts on the definition's member. Which binder redirects it depends on the
    // parent given here.
    label->coins.SetReference(coins);
    return label;
  }
  DataModelBinder* Binder(GameObject* object, bool clone) {
    auto* binder = object->AddComponent<DataModelBinder>();
    binder->SetModelDefinition(definition.get());
    binder->SetCloneDefinition(clone);
    return binder;
  }
  // Reads the counterpart of the definition's coins directly from a model, so a test sees which
  // model a write landed in without relying on a label. Returns -1, a value that no test here
  // writes, if there is none.
  std::int32_t CoinsIn(rt::DataModel& model) {
    members::IntProperty* member = nullptr;
    EXPECT_TRUE(rt::MVVMExtensions::TryGetClone(coins, model, member));
    return member ? member->Value() : -1;
  }
  std::unique_ptr<rt::DataModel> definition;
  members::IntProperty* coins;
};

TEST_F(BindingTest, ACloningBinderGivesItsBindablesAPrivateModel) {
  GameObject* privateRoot = GameObject::Create("private");
  GameObject* sharedRoot = GameObject::Create("shared");
  DataModelBinder* privateBinder = Binder(privateRoot, true);
  DataModelBinder* sharedBinder = Binder(sharedRoot, false);
  CoinsLabel* privateLabel = Label(privateRoot);
  CoinsLabel* sharedLabel = Label(sharedRoot);
  std::vector<std::string> changes;
  // Subscribed before the Step that starts the binder, so the first bind is caught; its old model
  // is null and is recorded as "none".
  privateBinder->ModelChanged += [&](rt::DataModel* o, rt::DataModel* n) {
    changes.push_back((o ? o->Name() : "none") + "->" + (n->Cloned() ? "clone" : n->Name()));
  };
  Step();

  EXPECT_TRUE(privateBinder->CurrentModel()->Cloned());
  EXPECT_EQ(sharedBinder->CurrentModel(), definition.get());
  EXPECT_EQ(privateLabel->Binder(), privateBinder);
  EXPECT_EQ(privateLabel->calls, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(changes, std::vector<std::string>{"none->clone"});

  // The write goes into the private clone, so the definition, and with it the shared label, still
  // reads 5.
  privateLabel->coins.SetValue(99);
  EXPECT_EQ(coins->Value(), 5);
  EXPECT_EQ(sharedLabel->coins.Value(), 5);
  EXPECT_EQ(privateLabel->coins.Reference()->Model(), privateBinder->CurrentModel());
}

TEST_F(BindingTest, AnUnrelatedModelIsRefusedAndTheOldBindingStays) {
  GameObject* root = GameObject::Create("root");
  DataModelBinder* binder = Binder(root, false);
  CoinsLabel* label = Label(root);
  Step();
  auto unrelated = NewModel("Stranger");
  // The stranger has a member with the same GUID, so the refusal must rest on where the model
  // comes from and not on a failed member lookup.
  AddMember<members::IntProperty>(*unrelated, "coins", 0);
  try {
    binder->SetCurrentModel(unrelated.get());
    ADD_FAILURE();
  } catch (const engine::InvalidOperationException& e) {
    // The text is compared letter by letter, spelling included, so a change to the binder's
    // message has to be made here as well.
    EXPECT_STREQ(e.what(), "Stranger in not cloned from defenition model Wallet");
  }
  // The check comes before any change: both the binder's model and the label's handle are as they
  // were.
  EXPECT_EQ(binder->CurrentModel(), definition.get());
  EXPECT_EQ(label->coins.Reference(), coins);

  // Without a definition there is nothing to compare a model with, which gives the same exception
  // type but another message.
  binder->SetModelDefinition(nullptr);
  EXPECT_THROW(
      {
        try {
          binder->SetCurrentModel(unrelated.get());
        } catch (const engine::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "Model defenition not defined");
          // Thrown again so that the surrounding EXPECT_THROW still sees it after the message has
          // been checked.
          throw;
        }
      },
      engine::InvalidOperationException);
}

TEST_F(BindingTest, NestedBindersOwnTheirSubtreesAndLinkedBindersFollow) {
  GameObject* outer = GameObject::Create("outer");
  DataModelBinder* outerBinder = Binder(outer, false);
  CoinsLabel* outerLabel = Label(outer, "outer label");
  GameObject* inner = GameObject::Create("inner", outer);
  DataModelBinder* innerBinder = Binder(inner, true);
  CoinsLabel* innerLabel = Label(inner, "inner label");
  GameObject* follower = GameObject::Create("follower");
  // It has the same definition as the outer binder, which it needs to accept the clone passed on
  // to it below.
  DataModelBinder* linked = Binder(follower, false);
  CoinsLabel* followerLabel = Label(follower);
  outerBinder->AddLinkedBinder(linked);
  Step();

  // The inner label is not in the list: a nested binder takes over everything beneath its own
  // object.
  EXPECT_EQ(outerBinder->GetControlledBindables(), std::vector<rt::IDataModelBindable*>{outerLabel});
  EXPECT_EQ(innerLabel->Binder(), innerBinder);
  EXPECT_EQ(innerLabel->coins.Reference()->Model(), innerBinder->CurrentModel());

  auto clone = definition->Clone();
  // The new model goes to the linked binder too, but not to the nested one, which keeps its own
  // clone.
  outerBinder->SetCurrentModel(clone.get());
  EXPECT_EQ(linked->CurrentModel(), clone.get());
  EXPECT_EQ(followerLabel->coins.Reference()->Model(), clone.get());
  EXPECT_EQ(innerLabel->coins.Reference()->Model(), innerBinder->CurrentModel());
}

TEST_F(BindingTest, ABindErrorStopsTheRemainingBindablesAndModelBinded) {
  GameObject* root = GameObject::Create("root");
  DataModelBinder* binder = Binder(root, false);
  CoinsLabel* first = Label(root, "first");
  auto stranger = NewModel("Stranger");
  auto* foreign = AddMember<members::IntProperty>(*stranger, "foreign", 0);
  // No member of Wallet has this GUID, so binding the first label fails after its
  // BeforeModelBinded has run.
  first->coins.SetReference(foreign);
  CoinsLabel* second = Label(root, "second");
  int binded = 0;
  binder->ModelBinded += [&](rt::DataModel*, const std::vector<rt::IDataModelBindable*>&) { ++binded; };
  auto clone = definition->Clone();
  try {
    // Called without a Step, so the bind runs inside this call and its exception reaches the test
    // directly.
    binder->SetCurrentModel(clone.get());
    ADD_FAILURE();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Member with guid foreign not presented in Wallet");
  }
  EXPECT_EQ(first->calls, std::vector<std::string>{"before"});
  EXPECT_TRUE(second->calls.empty());
  // The second label was not reached, so it still points at the definition's member, not the
  // clone's. The binder does not go back to finish it after the error.
  EXPECT_EQ(second->coins.Reference(), coins);
  EXPECT_EQ(binded, 0);
}

TEST_F(BindingTest, DeclaredBindMembersAreBoundToo) {
  GameObject* root = GameObject::Create("root");
  DataModelBinder* binder = Binder(root, true);
  auto* label = root->AddComponent<DeclaredLabel>();
  // Two elements, so the bind has to go into the vector and redirect each handle in it.
  label->values.resize(2);
  for (auto& v : label->values) v.SetReference(coins);
  Step();
  for (auto& v : label->values) EXPECT_EQ(v.Reference()->Model(), binder->CurrentModel());
  // Counts declarations, not handles: the vector is one, whatever its size, and the inline limit
  // is the other.
  EXPECT_EQ(rt::BindingUtil::GetValidMembers(typeid(DeclaredLabel)).size(), 2u);
}

TEST_F(BindingTest, ABindableMovedUnderAnotherBinderShowsThatBindersModel) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  GameObject* loose = GameObject::Create("loose");
  DataModelBinder* firstBinder = Binder(first, true);
  DataModelBinder* secondBinder = Binder(second, true);
  CoinsLabel* label = Label(first);
  Step();
  rt::DataModel* firstModel = firstBinder->CurrentModel();
  rt::DataModel* secondModel = secondBinder->CurrentModel();
  // Gives the first model a value of its own, 1, to be found untouched after the label has moved
  // away.
  label->coins.SetValue(1);
  ASSERT_NE(firstModel, secondModel);

  // The move alone rebinds the label, with no Step, so the next write already goes to the second
  // model.
  label->GetGameObject()->SetParent(second);
  EXPECT_EQ(label->Binder(), secondBinder);
  label->coins.SetValue(2);
  EXPECT_EQ(CoinsIn(*secondModel), 2);
  EXPECT_EQ(CoinsIn(*firstModel), 1);

  // Through a place without a binder and back under the first: the first model again.
  label->GetGameObject()->SetParent(loose);
  // With no binder above it the label belongs to none, and the first binder does not hold on to
  // it.
  EXPECT_FALSE(label->HasBinder());
  label->GetGameObject()->SetParent(first);
  label->coins.SetValue(3);
  EXPECT_EQ(CoinsIn(*firstModel), 3);
  EXPECT_EQ(CoinsIn(*secondModel), 2);

  // A bindable made under a started binder is bound to its model when it comes alive.
  GameObject* lateObject = GameObject::Create("late", second);
  // Kept inactive until the handle is set, because the bind takes place on activation and needs
  // the reference by then.
  lateObject->SetActive(false);
  auto* late = lateObject->AddComponent<CoinsLabel>();
  late->coins.SetReference(coins);
  lateObject->SetActive(true);
  EXPECT_EQ(late->Binder(), secondBinder);
  // 2 was written through the other label. The definition still holds 5, so this value can only
  // come from the second binder's clone.
  EXPECT_EQ(late->coins.Value(), 2);
}

TEST_F(BindingTest, AnApplicatorWithoutBinderHasNone) {
  GameObject* root = GameObject::Create("root");
  DataModelBinder* binder = Binder(root, false);
  CoinsLabel* label = Label(root);
  Step();
  EXPECT_EQ(label->CurrentDataModel(), definition.get());
  label->GetGameObject()->SetParent(nullptr);
  label->SetEnabled(false);
  EXPECT_FALSE(label->HasBinder());
  // The model it was bound to before the move is no longer reported.
  EXPECT_EQ(label->CurrentDataModel(), nullptr);
  (void)binder;
}

TEST_F(BindingTest, ComponentReferencesReadDirectlyOrThroughProperties) {
  GameObject* object = GameObject::Create("camera");
  auto* camera = object->AddComponent<engine::Camera>();
  members::CameraProperty cameraMember;
  cameraMember.SetValueWithoutNotify(engine::Ref<engine::Camera>(camera));
  members::ComponentProperty componentMember;
  componentMember.SetValueWithoutNotify(engine::Ref<engine::Component>(camera));

  rt::ComponentReference<engine::Camera> direct(camera);
  EXPECT_EQ(direct.Reference(), camera);

  rt::ComponentReference<engine::Camera> viaProperty;
  viaProperty.SetRefrenceType(rt::RefrenceType::MVVMPropertyReference);
  // A property kind whose handle is still empty reads as null and does not throw.
  EXPECT_EQ(viaProperty.Reference(), nullptr);
  viaProperty.MVVMProperty().SetReference(&cameraMember);
  EXPECT_EQ(viaProperty.Reference(), camera);

  rt::ComponentReference<engine::Camera> viaComponent;
  viaComponent.SetRefrenceType(rt::RefrenceType::MVVMComponentReference);
  viaComponent.MVVMComponentProperty().SetReference(&componentMember);
  EXPECT_EQ(viaComponent.Reference(), camera);
  rt::ComponentReference<CoinsLabel> otherType;
  otherType.SetRefrenceType(rt::RefrenceType::MVVMComponentReference);
  otherType.MVVMComponentProperty().SetReference(&componentMember);
  // The member holds a camera, which is no CoinsLabel, so the typed read gives null instead of an
  // exception.
  EXPECT_EQ(otherType.Reference(), nullptr);

  rt::ComponentReference<engine::Camera> link;
  link.SetRefrenceType(rt::RefrenceType::LinkReference);
  EXPECT_EQ(link.Reference(), nullptr);
  // The setter takes the unknown kind; only the read throws.
  link.SetRefrenceType(static_cast<rt::RefrenceType>(7));
  EXPECT_THROW(link.Reference(), engine::ArgumentOutOfRangeException);
  // Also switches the kind back to direct, or the next read would throw as the last one did.
  link.SetDirectReference(camera);
  EXPECT_EQ(link.Reference(), camera);

  rt::ComponentReference<engine::Camera> viaCameraProperty;
  viaCameraProperty.SetRefrenceType(rt::RefrenceType::MVVMComponentReference);
  viaCameraProperty.MVVMComponentProperty().SetReference(&cameraMember);
  EXPECT_EQ(viaCameraProperty.Reference(), camera);
  // A handle for any component laid over a member that holds only cameras. Reading widens the
  // type, while writing must check it.
  rt::Property<engine::Ref<engine::Component>> overCamera(&cameraMember);
  auto* label = object->AddComponent<CoinsLabel>();
  // The label is a component but not a camera, so the write is refused and the member keeps its
  // camera.
  EXPECT_THROW(overCamera.SetValue(engine::Ref<engine::Component>(label)), engine::InvalidCastException);
  EXPECT_EQ(cameraMember.Value().Get(), camera);
  // Null fits every component type, so it passes the check that refused the label.
  overCamera.SetValue(nullptr);
  EXPECT_EQ(cameraMember.Value().Get(), nullptr);
  overCamera.SetValue(engine::Ref<engine::Component>(camera));
  EXPECT_EQ(overCamera.Value().Get(), camera);

  rt::Property<engine::Ref<engine::Component>> handle(&componentMember);
  EXPECT_EQ(rt::MVVMExtensions::GetComponent<engine::Camera>(handle), camera);
  CoinsLabel* none = nullptr;
  EXPECT_FALSE(rt::MVVMExtensions::TryGetComponent(handle, none));
}

TEST_F(BindingTest, AComponentReferenceLinkWritesItsTargetWhenEnabled) {
  members::ComponentProperty member;
  int changes = 0;
  member.VoidValueChanged() += [&] { ++changes; };
  GameObject* object = GameObject::Create("linked");
  // Inactive while the target and the source are set, since the link writes when it is enabled and
  // needs both by then.
  object->SetActive(false);
  auto* target = object->AddComponent<CoinsLabel>();
  auto* link = object->AddComponent<corvane::Core::Runtime::ComponentReferenceLink>();
  link->SetTarget(target);
  link->Source().SetReference(&member);
  object->SetActive(true);
  EXPECT_EQ(member.Value().Get(), target);
  // One notification for one enabling: the target is not written twice.
  EXPECT_EQ(changes, 1);
}

}  // namespace
