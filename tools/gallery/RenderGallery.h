#pragma once
// "render_gallery": every look of the game in one scene, from the primitives of LookKit.
class RenderGallery {
 public:
  static void Register();
  static void Build();
};
