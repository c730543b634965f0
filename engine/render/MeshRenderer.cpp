/*
 * MeshFilter::mesh() replaces the shared mesh with a private copy once, and the renderer draws and
 * measures whichever mesh the filter beside it holds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!own_) {
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    own_ = true;
  }
  return mesh_;
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  auto m = drawnMesh();
  return m ? m->bounds() : Bounds();
}

}  // namespace eng
