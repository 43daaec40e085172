// Base classes of the component framework: TObject, TPersistent and TComponent.
//
// A component may have an owner. The owner frees every component it owns in
// its destructor (last created first); a component freed earlier by its
// creator takes itself off its owner's list. A component created without an
// owner belongs to its creator, who frees it (std::unique_ptr is fine).
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <functional>
#include <string>
#include <vector>

namespace vyl {

class VYL_API TObject {
public:
  virtual ~TObject() = default;
};

// The plain event of the framework: something happened to Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object that can take over the state of another. The base knows no
// source: Assign asks the source to assign itself to this object
// (AssignTo), which the base refuses. A class that can copy overrides
// Assign for the sources it knows and AssignTo for the targets it knows.
class VYL_API TPersistent : public TObject {
public:
  // True when Source's state was taken over.
  [[nodiscard]] virtual bool Assign(const TPersistent* Source);

protected:
  [[nodiscard]] virtual bool AssignTo(TPersistent* Dest) const;
};

class VYL_API TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;

  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // Owned component by zero-based index; nullptr when out of range.
  TComponent* Components(int Index) const;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }

  // True while a form designer edits the component rather than a running program.
  bool Designing() const { return FDesigning; }
  void SetDesigning(bool Value) { FDesigning = Value; }

private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::string FName;
  bool FDesigning = false;
};

}  // namespace vyl
