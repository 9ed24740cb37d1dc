#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "ui/binding/UIBinderBase.h"

// The shape most value binders share: the component they drive is found on
// their own element at enable, and they write it at enable and on every
// announcement of a name they hold.
template <class TTarget>
class UIComponentBinder : public UIBinderBase {
 public:
  void ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) override {
    if (Binds(args.propertyName)) Refresh();
  }

 protected:
  // Defined beside the binders (UIComponentBinderEnable.h), which need the
  // complete component type.
  void OnEnable() override;
  // Reads the view model and writes the component, when there is one.
  void Refresh() {
    if (TTarget* target = target_.get()) Write(*target);
  }
  virtual bool Binds(const std::string& name) const = 0;
  virtual void Write(TTarget& target) = 0;

 private:
  engine::Ref<TTarget> target_;
};
