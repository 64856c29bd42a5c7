/*
 * Keeps the ownership tree. A component joins its owner's list when made and leaves it when
 * destroyed, so deleting an owner deletes everything below it. Owned components must therefore
 * come from new.
 */
#include "component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) {
    designing_ = owner_->designing_;
    owner_->components_.push_back(this);
  }
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr)
    owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // With the owner cleared, the destructor skips RemoveComponent; the entry is already off the
    // list.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::SetDesigning(bool designing) {
  designing_ = designing;
  for (TComponent* component : components_)
    component->SetDesigning(designing);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* component : components_) {
    if (component->name_ == name)
      return component;
  }
  return nullptr;
}

void TComponent::RemoveComponent(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}
