// An authored asset that supplies the serializer's type-name binder. The game defines none,
// so stored names are looked up as written.
#pragma once

#include <memory>

#include "engine/asset.h"
#include "saving/binder/class_info.h"

namespace corvane::Saving::Runtime {

class SerializationBinderObject : public engine::Asset {
 public:
  virtual std::shared_ptr<const TypeNameBinder> Binder() const = 0;
};

}  // namespace corvane::Saving::Runtime
