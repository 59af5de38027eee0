// Registrations of the element types that have no code of their own.
#include "engine/type_registration.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Image, "Image");
ENGINE_REGISTER_TYPE(Text, "Text");

}  // namespace engine::ui
