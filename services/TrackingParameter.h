#pragma once
// One analytics parameter: a name and a value of one kind (text, real or integer). It keeps
// that kind all the way to the services, zero included.
#include <cstdint>
#include <string>

#include "engine/sdk/AnalyticsService.h"

struct TrackingParameter {
  enum class Kind { String, Double, Int };

  std::string ParameterName;
  Kind ValueKind = Kind::String;
  std::string StringValue;
  double DoubleValue = 0;
  std::int32_t IntValue = 0;

  static TrackingParameter Text(std::string name, std::string value);
  static TrackingParameter Real(std::string name, double value);
  static TrackingParameter Integer(std::string name, std::int32_t value);

  // The analytics form, of the same kind.
  eng::sdk::AnalyticsParameter ToAnalyticsParameter() const;
  // The attribution form: a real with two decimals, an integer in decimal, a text as is.
  std::string GetValue() const;
};
