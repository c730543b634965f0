#pragma once
// A configuration file that cannot be used. what() is "<file>: <field path>: <problem>".
#include <string>

#include "engine/reflect/FieldTable.h"

class ConfigLoadError : public eng::FieldError {
 public:
  using eng::FieldError::FieldError;
};
