#pragma once
// "ui_layers_demo": the layer stack at work, in turn: the root group, a confirm popup over
// it, a feedback notice and the loading overlay, then again. The scene is data
// (assets/scenes/ui_layers_demo.json); this component drives it.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class Text;
}

class LayersDemo : public eng::Component {
 public:
  // What the demo is showing now.
  eng::Ref<eng::Text> status;
  // Seconds each step stays up when nobody answers.
  float stepSeconds = 2.f;

  static void Register();
  static void Fields(eng::FieldTable<LayersDemo>& t);
  void Start() override;

 private:
  eng::Task<void> Run();
  void Say(const char* text);
};
