// Sprites: picture assets that objects reference (data model sprite properties, UI). A sprite
// names a picture of the content by the same id an image shows (Image::SetSprite).
#pragma once

#include <string>

#include "engine/asset.h"
#include "engine/fields.h"

namespace engine {

class Sprite : public Asset {
 public:
  const std::string& Picture() const { return _picture; }
  void SetPicture(std::string picture) { _picture = std::move(picture); }

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("picture", &Sprite::_picture);
  }

 private:
  std::string _picture;
};

}  // namespace engine
