#pragma once
// Loads an authored widget template from assets/ui/widgets and instantiates it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/reflect/Template.h"

namespace testing_support {

inline eng::GameObject* InstantiateWidget(const std::string& name, eng::Transform* parent = nullptr) {
  std::string error;
  auto t = eng::Template::Load((eng::Application::assetsPath() / "ui" / "widgets" / (name + ".json")).string(), &error);
  EXPECT_TRUE(t) << error;
  if (!t) return nullptr;
  return eng::Instantiate(*t, parent).Get();
}

}  // namespace testing_support
