/*
 * Rectangle intersection and union, where an empty result always comes back as the default TRect.
 */
#include <Vyl_graphics.h>

#include <algorithm>

namespace vyl {

TRect IntersectRect(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  return R.IsEmpty() ? TRect{} : R;
}

TRect UnionRect(const TRect& A, const TRect& B) {
  // An empty rectangle adds nothing to a union: the other one is returned.
  if (A.IsEmpty()) return B.IsEmpty() ? TRect{} : B;
  if (B.IsEmpty()) return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

}  // namespace vyl
