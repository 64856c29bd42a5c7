// Components: ownership, names, the designing state and the after-loading hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TComponent {
 public:
  // Joins `owner`'s components (if any) and takes its designing state.
  explicit TComponent(TComponent* owner);
  // Destroys the owned components, the last one first.
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // True while the component is being designed rather than run.
  bool Designing() const { return designing_; }
  // Sets the designing state of this component and those it owns.
  void SetDesigning(bool designing);

  // Called once for each component read from a layout, after the whole
  // layout has been read.
  virtual void Loaded() {}

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  TComponent* FindComponent(const std::string& name) const;
  // Destroys the owned components now, the last one first.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_;
  std::string name_;
  bool designing_ = false;
  std::vector<TComponent*> components_;
};

using TNotifyEvent = std::function<void(TComponent* Sender)>;
