/*
 * Numbers objects from one shared counter and empties the shared life block on destruction.
 */
#include "engine/object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) { _life->target = this; }

Object::~Object() { _life->target = nullptr; }

}  // namespace engine
