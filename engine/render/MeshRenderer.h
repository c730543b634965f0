#pragma once
// A mesh on an object (MeshFilter) and the renderer that draws it with its materials, one
// material per submesh (we keep one submesh: extra materials draw the same mesh again, as
// outlines and overlays do).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); own_ = false; }
  // This filter's own copy, made on first request (for code that edits the mesh).
  std::shared_ptr<Mesh> mesh();

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

class MeshRenderer : public Renderer {
 public:
  // The mesh of the MeshFilter beside it (null when there is none).
  std::shared_ptr<Mesh> drawnMesh() const;
  Bounds localBounds() const override;
  const Mesh* MeshForCamera(const Camera&, Matrix4x4&) const override { return drawnMesh().get(); }
};

// A mesh renderer for imported characters: it carries its own mesh (no bones are animated
// here; animation moves the transforms) so game code can read its material's colour.
class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  Bounds localBounds() const override { return sharedMesh ? sharedMesh->bounds() : Bounds(); }
  const Mesh* MeshForCamera(const Camera&, Matrix4x4&) const override { return sharedMesh.get(); }
};

}  // namespace eng
