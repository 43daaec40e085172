/*
 * Keeps an ownership tree of components. One built with an owner joins that owner's list, and
 * destroying an owner deletes every component on that list, last first, before it leaves its own
 * owner's list.
 */
#include "Vyl_component.h"

#include <algorithm>

namespace vyl {

// The base AssignTo refuses, so Assign returns false for a null source or for any source whose
// type does not override AssignTo.
bool TPersistent::Assign(const TPersistent* Source) { return Source != nullptr && Source->AssignTo(this); }

bool TPersistent::AssignTo(TPersistent*) const { return false; }

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Each owned component removes itself from FComponents while it is destroyed.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<size_t>(Index)];
}

void TComponent::InsertComponent(TComponent* AComponent) {
  AComponent->FOwner = this;
  FComponents.push_back(AComponent);
}

// FOwner is cleared even when the component was not on the list.
void TComponent::RemoveComponent(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  AComponent->FOwner = nullptr;
}

}  // namespace vyl
