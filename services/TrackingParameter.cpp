/*
 * Stores a named value with a tag for its kind and converts it for the two services. The factories
 * fill only the field that matches the tag, and both conversions read only that field, so a new
 * kind needs a factory and a case in each switch.
 */
#include "services/TrackingParameter.h"

#include "engine/text/TextFormat.h"

TrackingParameter TrackingParameter::Text(std::string name, std::string value) {
  TrackingParameter p;
  p.ParameterName = std::move(name);
  p.ValueKind = Kind::String;
  p.StringValue = std::move(value);
  return p;
}

TrackingParameter TrackingParameter::Real(std::string name, double value) {
  TrackingParameter p;
  p.ParameterName = std::move(name);
  p.ValueKind = Kind::Double;
  p.DoubleValue = value;
  return p;
}

TrackingParameter TrackingParameter::Integer(std::string name, std::int32_t value) {
  TrackingParameter p;
  p.ParameterName = std::move(name);
  p.ValueKind = Kind::Int;
  p.IntValue = value;
  return p;
}

eng::sdk::AnalyticsParameter TrackingParameter::ToAnalyticsParameter() const {
  switch (ValueKind) {
    case Kind::Double: return eng::sdk::AnalyticsParameter::Real(ParameterName, DoubleValue);
    case Kind::Int: return eng::sdk::AnalyticsParameter::Int(ParameterName, IntValue);
    // Text leaves the switch and is handled by the final return.
    case Kind::String: break;
  }
  return eng::sdk::AnalyticsParameter::Text(ParameterName, StringValue);
}

std::string TrackingParameter::GetValue() const {
  switch (ValueKind) {
    // Two decimals, so 2 gives "2.00" and finer detail is lost.
    case Kind::Double: return eng::TextFormat::Number(DoubleValue, "F2");
    case Kind::Int: return std::to_string(IntValue);
    case Kind::String: break;
  }
  return StringValue;
}
