// The concrete member classes: each fixes the value type of a property, collection or event.
// Engine references are Ref<T>; they are never part of saved state.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/render/camera.h"
#include "engine/sprite.h"
#include "mvvm/data_model_collection_property.h"
#include "mvvm/data_model_event.h"
#include "mvvm/data_model_property.h"

namespace corvane::MVVM::Runtime::Members {

class AnimationCurveProperty : public DataModelProperty<engine::AnimationCurve> {};
class BoolProperty : public DataModelProperty<bool> {};
class CameraProperty : public DataModelProperty<engine::Ref<engine::Camera>> {};
class ComponentProperty : public DataModelProperty<engine::Ref<engine::Component>> {};
class DoubleProperty : public DataModelProperty<double> {};
class FloatProperty : public DataModelProperty<float> {};
class IntProperty : public DataModelProperty<std::int32_t> {};
class LongProperty : public DataModelProperty<std::int64_t> {};
class ObjectProperty : public DataModelProperty<engine::Ref<engine::Object>> {};
class SpriteProperty : public DataModelProperty<engine::Ref<engine::Sprite>> {};
class StringProperty : public DataModelProperty<std::string> {};

class BoolCollectionProperty : public DataModelCollectionProperty<bool> {};
class IntCollectionProperty : public DataModelCollectionProperty<std::int32_t> {};
class ObjectCollectionProperty : public DataModelCollectionProperty<engine::Ref<engine::Object>> {};
class SpriteCollectionProperty : public DataModelCollectionProperty<engine::Ref<engine::Sprite>> {};
class StringCollectionProperty : public DataModelCollectionProperty<std::string> {};

}  // namespace corvane::MVVM::Runtime::Members

namespace corvane::MVVM::Runtime {

class BoolEvent : public DataModelEvent<bool> {};
class IntEvent : public DataModelEvent<std::int32_t> {};
class FloatEvent : public DataModelEvent<float> {};
class StringEvent : public DataModelEvent<std::string> {};

// Preset forms of the typed events, so content can author an event that fires a fixed value.
class BoolEventPreset : public DataModelEventPreset<bool> {};
class IntEventPreset : public DataModelEventPreset<std::int32_t> {};
class FloatEventPreset : public DataModelEventPreset<float> {};
class StringEventPreset : public DataModelEventPreset<std::string> {};

}  // namespace corvane::MVVM::Runtime
