#pragma once
// A view that takes data when it is shown: a popup pushed with a payload, an item view of a
// recycling list bound to its record.
template <typename T>
class IPayloadReceiver {
 public:
  virtual ~IPayloadReceiver() = default;
  virtual void Setup(T payload) = 0;
};
