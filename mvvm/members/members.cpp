// Registers the data model and every concrete member class, so content can author them.
#include "engine/type_registration.h"
#include "mvvm/data_model.h"
#include "mvvm/members/properties.h"

namespace corvane::MVVM::Runtime {
using namespace Members;

// Ties each class to a quoted type name through static registration at namespace scope. A new
// concrete member class needs its own entry here besides its definition. The name is a separate
// literal, so renaming a class does not change it.
ENGINE_REGISTER_TYPE(DataModel, "DataModel");

// The property and collection classes live in the nested Members namespace and resolve here
// through the using directive above.
ENGINE_REGISTER_TYPE(AnimationCurveProperty, "AnimationCurveProperty");
ENGINE_REGISTER_TYPE(BoolProperty, "BoolProperty");
ENGINE_REGISTER_TYPE(CameraProperty, "CameraProperty");
ENGINE_REGISTER_TYPE(ComponentProperty, "ComponentProperty");
ENGINE_REGISTER_TYPE(DoubleProperty, "DoubleProperty");
ENGINE_REGISTER_TYPE(FloatProperty, "FloatProperty");
ENGINE_REGISTER_TYPE(IntProperty, "IntProperty");
ENGINE_REGISTER_TYPE(LongProperty, "LongProperty");
ENGINE_REGISTER_TYPE(ObjectProperty, "ObjectProperty");
ENGINE_REGISTER_TYPE(SpriteProperty, "SpriteProperty");
ENGINE_REGISTER_TYPE(StringProperty, "StringProperty");

ENGINE_REGISTER_TYPE(BoolCollectionProperty, "BoolCollectionProperty");
ENGINE_REGISTER_TYPE(IntCollectionProperty, "IntCollectionProperty");
ENGINE_REGISTER_TYPE(ObjectCollectionProperty, "ObjectCollectionProperty");
ENGINE_REGISTER_TYPE(SpriteCollectionProperty, "SpriteCollectionProperty");
ENGINE_REGISTER_TYPE(StringCollectionProperty, "StringCollectionProperty");

// The event classes are declared in Runtime itself, so they do not depend on that directive.
ENGINE_REGISTER_TYPE(BoolEvent, "BoolEvent");
ENGINE_REGISTER_TYPE(IntEvent, "IntEvent");
ENGINE_REGISTER_TYPE(FloatEvent, "FloatEvent");
ENGINE_REGISTER_TYPE(StringEvent, "StringEvent");
ENGINE_REGISTER_TYPE(VoidEvent, "VoidEvent");
// Presets are distinct classes from the plain typed events, so each value type has two entries.
ENGINE_REGISTER_TYPE(BoolEventPreset, "BoolEventPreset");
ENGINE_REGISTER_TYPE(IntEventPreset, "IntEventPreset");
ENGINE_REGISTER_TYPE(FloatEventPreset, "FloatEventPreset");
ENGINE_REGISTER_TYPE(StringEventPreset, "StringEventPreset");

}  // namespace corvane::MVVM::Runtime
