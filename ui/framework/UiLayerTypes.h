#pragma once
// Registers the component types of the layer stack and of the popups it owns, so templates
// and scenes can name them.
class UiLayerTypes {
 public:
  static void Register();
  // The configuration asset types of the layer stack and the screens (part of Register; needs
  // no World).
  static void RegisterConfigAssets();
};
