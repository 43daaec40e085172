#include <Vyl_component.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Tracked : vyl::TComponent {
  Tracked(vyl::TComponent* owner, std::vector<int>& log, int id)
      : vyl::TComponent(owner), log_(log), id_(id) {}
  ~Tracked() override { log_.push_back(id_); }
  std::vector<int>& log_;
  int id_;
};

TEST(Component, OwnerFreesOwnedComponentsLastCreatedFirst) {
  std::vector<int> freed;
  {
    auto owner = std::make_unique<vyl::TComponent>();
    new Tracked(owner.get(), freed, 1);
    new Tracked(owner.get(), freed, 2);
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0)->Owner(), owner.get());
    EXPECT_EQ(owner->Components(2), nullptr);
    EXPECT_EQ(owner->Components(-1), nullptr);
  }
  EXPECT_EQ(freed, (std::vector<int>{2, 1}));
}

TEST(Component, ComponentFreedByCreatorLeavesItsOwner) {
  std::vector<int> freed;
  vyl::TComponent owner;
  auto* child = new Tracked(&owner, freed, 7);
  delete child;
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(freed, std::vector<int>{7});
}

}  // namespace
