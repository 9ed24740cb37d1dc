#pragma once

// An object that shows itself and goes away again on request.
class IObjectView {
 public:
  virtual ~IObjectView() = default;
  virtual void Show() = 0;
  virtual void Return() = 0;
};
