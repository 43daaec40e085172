/*
 * Holds a column-major matrix of doubles addressed by 1-based column and row, and runs a principal
 * component analysis over a rectangular block of it. CalcPrincComp centres each column of the
 * block and builds their sample covariance matrix. It diagonalises that matrix with JacobiEigen's
 * rotations and orders the axes by falling eigenvalue. It then stores the eigenvalues and
 * sign-normalised eigenvectors for GetEigenValue and GetEigenResult, and writes the centred values
 * back into the block. Resize discards both the data and earlier results.
 */
#include "Vyl_matrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vyl {

namespace {

// Eigen-decomposition of the symmetric n x n matrix a (row-major) by cyclic
// Jacobi rotations. On success the eigenvalues are on the diagonal of a and
// the eigenvectors are the columns of v.
bool JacobiEigen(std::vector<double>& a, std::vector<double>& v, int n) {
  // Element (r, c) of a row-major n x n matrix lies at r*n + c.
  auto at = [n](std::vector<double>& m, int r, int c) -> double& {
    return m[static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c)];
  };
  // v starts as the identity so that the product of all rotations accumulates in it.
  v.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) at(v, i, i) = 1.0;
  // At most 100 sweeps; false when the off-diagonal part has not vanished by then.
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0, scale = 0.0;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) (r == c ? scale : off) += at(a, r, c) * at(a, r, c);
    // Converged when the squared off-diagonal sum is at most 1e-30 times the squared diagonal sum,
    // or exactly zero; a 1 x 1 matrix converges at once.
    if (off <= 1e-30 * (scale + 1e-300) || off == 0.0) return true;
    for (int p = 0; p < n - 1; ++p) {
      for (int q = p + 1; q < n; ++q) {
        const double apq = at(a, p, q);
        if (apq == 0.0) continue;
        // Rotation that zeroes a(p, q): t is the root of smaller magnitude of t^2 + 2 theta t - 1
        // = 0; for a(p, p) = a(q, q), theta is 0, t is 1 and c = s = 1/sqrt(2).
        const double theta = (at(a, q, q) - at(a, p, p)) / (2.0 * apq);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        // Both sides are rotated, so a stays symmetric and keeps its eigenvalues.
        for (int k = 0; k < n; ++k) {  // a := a * J
          const double akp = at(a, k, p), akq = at(a, k, q);
          at(a, k, p) = c * akp - s * akq;
          at(a, k, q) = s * akp + c * akq;
        }
        for (int k = 0; k < n; ++k) {  // a := J^T * a
          const double apk = at(a, p, k), aqk = at(a, q, k);
          at(a, p, k) = c * apk - s * aqk;
          at(a, q, k) = s * apk + c * aqk;
        }
        for (int k = 0; k < n; ++k) {  // v := v * J
          const double vkp = at(v, k, p), vkq = at(v, k, q);
          at(v, k, p) = c * vkp - s * vkq;
          at(v, k, q) = s * vkp + c * vkq;
        }
      }
    }
  }
  return false;
}

}  // namespace

void TMatrix::Resize(int NumCols, int NumRows) {
  FCols = std::max(NumCols, 0);
  FRows = std::max(NumRows, 0);
  // All elements are reset to 0 and earlier eigen results discarded; negative sizes become 0.
  FData.assign(static_cast<size_t>(FCols) * static_cast<size_t>(FRows), 0.0);
  FNumVars = 0;
  FEigenVectors.clear();
  FEigenValues.clear();
}

void TMatrix::SetVal(int Col, int Row, double Value) {
  if (Col < 1 || Col > FCols || Row < 1 || Row > FRows) return;
  // Column-major: each column occupies FRows consecutive doubles; indices out of range are
  // ignored.
  FData[static_cast<size_t>(Col - 1) * static_cast<size_t>(FRows) + static_cast<size_t>(Row - 1)] = Value;
}

double TMatrix::GetVal(int Col, int Row) const {
  if (Col < 1 || Col > FCols || Row < 1 || Row > FRows) return 0.0;
  return FData[static_cast<size_t>(Col - 1) * static_cast<size_t>(FRows) + static_cast<size_t>(Row - 1)];
}

bool TMatrix::CalcPrincComp(int FirstCol, int LastCol, int FirstRow, int LastRow, int /*Mode*/) {
  // Needs a non-empty column range and at least two rows, because the covariance divides by m - 1.
  if (FirstCol < 1 || LastCol > FCols || FirstCol > LastCol) return false;
  if (FirstRow < 1 || LastRow > FRows || LastRow - FirstRow + 1 < 2) return false;
  const int n = LastCol - FirstCol + 1;
  const int m = LastRow - FirstRow + 1;
  // Any NaN or infinity in the block fails the call before anything is changed.
  for (int c = FirstCol; c <= LastCol; ++c)
    for (int r = FirstRow; r <= LastRow; ++r)
      if (!std::isfinite(GetVal(c, r))) return false;

  // Column c of the block, minus its mean, lies at c*m to c*m + m - 1.
  std::vector<double> centred(static_cast<size_t>(n) * static_cast<size_t>(m));
  for (int c = 0; c < n; ++c) {
    double mean = 0.0;
    for (int r = 0; r < m; ++r) mean += GetVal(FirstCol + c, FirstRow + r);
    mean /= m;
    for (int r = 0; r < m; ++r)
      centred[static_cast<size_t>(c) * static_cast<size_t>(m) + static_cast<size_t>(r)] =
          GetVal(FirstCol + c, FirstRow + r) - mean;
  }
  std::vector<double> cov(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int r = 0; r < m; ++r)
        sum += centred[static_cast<size_t>(i) * static_cast<size_t>(m) + static_cast<size_t>(r)] *
               centred[static_cast<size_t>(j) * static_cast<size_t>(m) + static_cast<size_t>(r)];
      // Sample covariance over the m rows: the values 1, 2, 3 in one column centre to -1, 0, 1 and
      // give variance 2 / 2 = 1.
      cov[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)] = sum / (m - 1);
    }
  std::vector<double> vectors;
  // On failure the earlier results and the block stay as they were.
  if (!JacobiEigen(cov, vectors, n)) return false;

  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  auto diag = [&](int i) { return cov[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(i)]; };
  // The eigenvalues are the diagonal that Jacobi left in cov; the stable sort keeps equal
  // eigenvalues in column order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return diag(a) > diag(b); });

  FNumVars = n;
  FEigenValues.assign(static_cast<size_t>(n), 0.0);
  FEigenVectors.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
  for (int axis = 0; axis < n; ++axis) {
    const int src = order[static_cast<size_t>(axis)];
    // Negative eigenvalues, which a covariance matrix gets only through rounding, are stored as 0.
    FEigenValues[static_cast<size_t>(axis)] = std::max(diag(src), 0.0);
    double sign = 0.0;
    // The vector is flipped so that its first component above 1e-12 in magnitude is positive, so
    // the result does not depend on the sign Jacobi produced.
    for (int k = 0; k < n && sign == 0.0; ++k) {
      const double comp = vectors[static_cast<size_t>(k) * static_cast<size_t>(n) + static_cast<size_t>(src)];
      if (std::fabs(comp) > 1e-12) sign = comp > 0 ? 1.0 : -1.0;
    }
    if (sign == 0.0) sign = 1.0;
    // Row axis of FEigenVectors takes column src of vectors.
    for (int k = 0; k < n; ++k)
      FEigenVectors[static_cast<size_t>(axis) * static_cast<size_t>(n) + static_cast<size_t>(k)] =
          sign * vectors[static_cast<size_t>(k) * static_cast<size_t>(n) + static_cast<size_t>(src)];
  }
  // The block is overwritten with its centred values, so a second call sees columns with mean
  // zero.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < m; ++r)
      SetVal(FirstCol + c, FirstRow + r, centred[static_cast<size_t>(c) * static_cast<size_t>(m) + static_cast<size_t>(r)]);
  return true;
}

double TMatrix::GetEigenResult(int Axis, int Comp) const {
  // 1-based; out of range gives 0, as does every call before a successful CalcPrincComp or after
  // Resize.
  if (Axis < 1 || Axis > FNumVars || Comp < 1 || Comp > FNumVars) return 0.0;
  return FEigenVectors[static_cast<size_t>(Axis - 1) * static_cast<size_t>(FNumVars) + static_cast<size_t>(Comp - 1)];
}

double TMatrix::GetEigenValue(int Axis) const {
  if (Axis < 1 || Axis > FNumVars) return 0.0;
  return FEigenValues[static_cast<size_t>(Axis - 1)];
}

}  // namespace vyl
