/*
 * Tests TComponent ownership and TPersistent copying. A component built with an owner joins that
 * owner's list, and the owner frees it, last created first. A component deleted earlier takes
 * itself off the list. Assign copies sources a subclass knows and otherwise falls back to the
 * source's AssignTo, which the base refuses, as Note and Counter show.
 */
#include <Vyl_component.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Tracked : vyl::TComponent {
  Tracked(vyl::TComponent* owner, std::vector<int>& log, int id)
      : vyl::TComponent(owner), log_(log), id_(id) {}
  // Records its id on destruction, so the log shows the order in which the owner freed its
  // components.
  ~Tracked() override { log_.push_back(id_); }
  std::vector<int>& log_;
  int id_;
};

TEST(Component, OwnerFreesOwnedComponentsLastCreatedFirst) {
  std::vector<int> freed;
  {
    auto owner = std::make_unique<vyl::TComponent>();
    // No delete follows: the test expects the owner to free both components when it goes out of
    // scope.
    new Tracked(owner.get(), freed, 1);
    new Tracked(owner.get(), freed, 2);
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0)->Owner(), owner.get());
    // An index equal to the count, like a negative one, yields nullptr instead of failing.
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

namespace {

// Knows how to copy from another Note; refuses anything else.
struct Note : vyl::TPersistent {
  int Value = 0;
  bool Assign(const vyl::TPersistent* Source) override {
    if (auto* N = dynamic_cast<const Note*>(Source)) {
      Value = N->Value;
      return true;
    }
    return vyl::TPersistent::Assign(Source);
  }
};

// Knows how to copy itself into a Note.
struct Counter : vyl::TPersistent {
  int Count = 0;

protected:
  bool AssignTo(vyl::TPersistent* Dest) const override {
    if (auto* N = dynamic_cast<Note*>(Dest)) {
      N->Value = Count;
      return true;
    }
    return vyl::TPersistent::AssignTo(Dest);
  }
};

TEST(Persistent, AssignTakesKnownSourcesAndAsksTheOthersToAssignThemselves) {
  Note A, B;
  B.Value = 5;
  EXPECT_TRUE(A.Assign(&B));
  EXPECT_EQ(A.Value, 5);

  Counter C;
  C.Count = 9;
  EXPECT_TRUE(A.Assign(&C)) << "through Counter::AssignTo";
  EXPECT_EQ(A.Value, 9);

  vyl::TComponent Unknown;
  EXPECT_FALSE(A.Assign(&Unknown));
  // A null source, and a source that only has the base AssignTo, both return false and leave Value
  // at 9.
  EXPECT_FALSE(A.Assign(nullptr));
  EXPECT_FALSE(C.Assign(&B)) << "the base refuses";
  EXPECT_EQ(A.Value, 9);
}

}  // namespace
