// Path links: off-mesh links whose crossing the game performs. A PathLinkNode is walked along
// its spline (a staircase), with an animation installer active during the crossing; a
// ToPointLinkNode is a straight glide to its end (a ledge, a floor hole).
#pragma once

#include "engine/navigation/off_mesh_link.h"
#include "engine/splines/spline_path.h"
#include "game/characters/animation_installer.h"

namespace Game::Scripts::Runtime::PathFinding {

class PathLinkNode : public engine::OffMeshLink {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    engine::OffMeshLink::DeclareFields(f);
    f.Add("_animationInstaller", &PathLinkNode::_animationInstaller).Add("_path", &PathLinkNode::_path);
  }

  Characters::AnimationInstaller* AnimationInstaller() const { return _animationInstaller.Get(); }
  engine::SplinePath* Path() const { return _path.Get(); }
  void SetPath(engine::SplinePath* path) { _path = path; }
  void SetAnimationInstaller(Characters::AnimationInstaller* installer) { _animationInstaller = installer; }

  // Moves the link's start to the path's point at normalised distance 0 and its end to the
  // point at 1 (world space). Without a path or an end object, nothing changes.
  void SetupPoints();

 private:
  engine::Ref<Characters::AnimationInstaller> _animationInstaller;
  engine::Ref<engine::SplinePath> _path;
};

class ToPointLinkNode : public engine::OffMeshLink {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    engine::OffMeshLink::DeclareFields(f);
  }
};

}  // namespace Game::Scripts::Runtime::PathFinding
