#include "ui/binding/AViewModel.h"

#include <algorithm>

const engine::FieldTable<AViewModel>& AViewModel::Fields() {
  static const engine::FieldTable<AViewModel> table;
  return table;
}

void AViewModel::AddPropertyChanged(const PropertyChangedHandler& handler) {
  if (!listeners_ || listeners_.use_count() > 1)
    listeners_ = listeners_ ? std::make_shared<std::vector<PropertyChangedHandler>>(*listeners_)
                            : std::make_shared<std::vector<PropertyChangedHandler>>();
  listeners_->push_back(handler);
}

void AViewModel::RemovePropertyChanged(const PropertyChangedHandler& handler) {
  if (!listeners_) return;
  auto it = std::find(listeners_->rbegin(), listeners_->rend(), handler);
  if (it == listeners_->rend()) return;
  const auto index = static_cast<size_t>(std::distance(it, listeners_->rend()) - 1);
  if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<PropertyChangedHandler>>(*listeners_);
  listeners_->erase(listeners_->begin() + static_cast<std::ptrdiff_t>(index));
}

void AViewModel::OnPropertyChanged(const std::string& propertyName) {
  if (!listeners_ || listeners_->empty()) return;
  const auto snapshot = listeners_;
  const PropertyChangedEventArgs args{propertyName};
  for (const PropertyChangedHandler& handler : *snapshot) handler(this, args);
}
