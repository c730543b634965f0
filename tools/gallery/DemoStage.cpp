/*
 * Gives demo scenes a labelled button and loads the overlay templates, keeping no state between
 * calls.
 */
#include "tools/gallery/DemoStage.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

using namespace eng;

namespace DemoStage {

// The text serves as both the object's name and its label. The offset is measured upwards from the
// parent's top edge, so a button inside the page needs a negative `y`, such as -200.
RectTransform* Button(Transform* parent, const std::string& text, float y, Color color, std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(text, parent, {0.5f, 1}, {0.5f, 1}, {0, y}, {620, 110});
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  // The eng:: is needed: inside this namespace, plain Button means this function.
  r->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(std::move(onClick));
  RectTransform* l = RectTransform::CreateChild("Label", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = l->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(42);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  return r;
}

void LoadOverlays(const char* scene) {
  for (const char* address : {"ui/overlays/FullScreenBlocker", "ui/overlays/RewardFly"}) {
    // A fresh string for each overlay keeps messages apart, and one failed load does not stop the
    // next.
    std::string error;
    auto t = Template::Load((Application::assetsPath() / (std::string(address) + ".json")).string(), &error);
    if (t) Instantiate(*t);
    else Log::Error("{}: {}", scene, error);
  }
}

}  // namespace DemoStage
