/*
 * Checks how objects are found by their rectangles in a quad tree, and how a label index moves or
 * drops text boxes that collide. The tree is called directly with named rectangles, whose order of
 * discovery is compared. The index tests add boxes of one size through a fixture and read back the
 * placed ones as sorted texts with their left edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapshapes/labels/label_index.h"

namespace pelorus {
namespace {

using Texts = std::vector<std::string>;

std::string TextOf(const Ref<vxObject>& object) { return object ? std::string{object->ToString()->View()} : "none"; }

TEST(QuadTree, WalksOwnObjectsFirstAndThenTheQuarters) {
  constexpr RECT kArea{0, 0, 320, 240};
  vxQuadTree tree{5, kArea};
  // The right edge at 321 is one past the area, whereas "upper right", which ends at 320, is
  // accepted.
  EXPECT_FALSE(tree.Insert(MakeRef<vxString>("too wide"), {300, 0, 321, 10}));
  const std::pair<const char*, RECT> boxes[] = {
      {"lower right", {161, 121, 170, 130}}, {"lower left", {0, 200, 9, 240}},   {"deep", {1, 1, 5, 5}},
      {"upper left", {10, 10, 20, 20}},      {"upper right", {300, 0, 320, 10}}, {"middle", {150, 100, 170, 130}}};
  for (const auto& [name, rect] : boxes) EXPECT_TRUE(tree.Insert(MakeRef<vxString>(name), rect)) << name;

  const Texts order{"middle", "upper left", "deep", "upper right", "lower left", "lower right"};
  // The second round finds the same objects only if a new walk forgets the marks of the one
  // before.
  for (int round = 0; round < 2; ++round) {
    Texts found;
    for (auto next = tree.FindFirstUnmarkedOverlap(kArea); next; next = tree.FindUnmarkedOverlap(kArea)) {
      found.push_back(TextOf(next));
    }
    EXPECT_EQ(found, order);
  }
  // Rectangles that share just a corner overlap; one pixel further right they do not.
  EXPECT_EQ(TextOf(tree.FindOverlap({20, 20, 30, 30})), "upper left");
  EXPECT_EQ(TextOf(tree.FindOverlap({21, 20, 30, 30})), "none");
  tree.Clear();
  EXPECT_EQ(TextOf(tree.FindOverlap(kArea)), "none");
}

class LabelIndex : public testing::Test {
 protected:
  LabelIndex() {
    index_.SetArea(320, 240);
    index_.SetAnchor({20, 110});
    index_.SetMaxMoveDistance(12);
  }

  // All boxes are 20 by 10 pixels, and have their lower edge level with the anchor.
  void Add(const char* text, int32_t left) {
    index_.Add(MakeRef<vxLabelBox>(left, left + 20, 100, 110, MakeRef<vxString>(text)));
  }

  Texts Placed() {
    Texts placed;
    for (auto box = index_.FirstBox(); box; box = index_.NextBox()) {
      placed.push_back(TextOf(box->GetText()) + " at " + std::to_string(box->GetLeft()));
    }
    std::ranges::sort(placed);
    return placed;
  }

  vxLabelIndex index_;
};

TEST_F(LabelIndex, MovesACollidingLabelTowardTheAnchorAsFarAsAllowed) {
  Add("a", 100);
  Add("too far", 95);
  // Moving from 95 to 79, where the right edge at 99 clears "a", would take 16 pixels, and the box
  // is dropped; "b" needs 15 and is placed there.
  Add("b", 94);
  Add("c", 0);
  Add("on the anchor", 0);
  EXPECT_EQ(Placed(), (Texts{"a at 100", "b at 79", "c at 0"}));
}

// Steps of a fraction of a pixel may carry a box past the edge: part of a pixel outside is outside.
TEST_F(LabelIndex, DropsABoxMovedPartlyPastTheEdge) {
  index_.SetAnchor({20, 120});
  Add("a", 0);
  Add("b", 1);  // Three steps down and to the left end at left -0.49.
  EXPECT_EQ(Placed(), (Texts{"a at 0"}));
  index_.Clear();
  // With everything one pixel further right, "b" ends at left 0.51 instead of -0.49, so it stays
  // and is reported at 0.
  index_.SetAnchor({21, 120});
  Add("a", 1);
  Add("b", 2);
  EXPECT_EQ(Placed(), (Texts{"a at 1", "b at 0"}));
}

TEST_F(LabelIndex, OnlyAPlacedTextKeepsItsDuplicatesOut) {
  Add("Oslo", 100);
  Add("OSLO", 200);
  // This one collides with Oslo and the next reaches 330, past the edge at 320. Neither is placed,
  // so neither keeps out the third.
  Add("Bergen", 100);
  Add("Bergen", 310);
  Add("Bergen", 250);
  EXPECT_EQ(Placed(), (Texts{"Bergen at 250", "Oslo at 100"}));

  index_.Clear();
  index_.SetDuplicates(true);
  index_.SetOverlapping(true);
  Add("Oslo", 100);
  Add("Oslo", 101);
  EXPECT_EQ(Placed(), (Texts{"Oslo at 100", "Oslo at 101"}));
}

}  // namespace
}  // namespace pelorus
