#pragma once
// A button that has an on/off state another widget can show (a slide switch).
class IButtonState {
 public:
  virtual ~IButtonState() = default;
  virtual bool GetState() const = 0;
};
