// A matrix of doubles addressed by 1-based column and row, with a principal
// component analysis whose results stay in the matrix object.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_component.h>
#include <Vyl_export.h>

#include <vector>

namespace vyl {

class VYL_API TMatrix : public TComponent {
public:
  explicit TMatrix(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  // New size; all values become 0 and earlier analysis results are dropped.
  void Resize(int NumCols, int NumRows);
  int NrOfColumns() const { return FCols; }
  int NrOfRows() const { return FRows; }

  // Out-of-range cells read as 0 and ignore writes.
  void SetVal(int Col, int Row, double Value);
  double GetVal(int Col, int Row) const;

  // Principal components of the block FirstCol..LastCol x FirstRow..LastRow:
  // columns are the variables, rows the observations. The columns of the
  // block are centred in place (their means are subtracted), then the
  // covariance matrix is decomposed (Jacobi rotations). Mode is accepted for
  // compatibility; every mode works this way. Returns false, leaving the
  // matrix unchanged, for a block outside the matrix, fewer than two rows, a
  // value that is not finite or a decomposition that does not converge.
  [[nodiscard]] bool CalcPrincComp(int FirstCol, int LastCol, int FirstRow, int LastRow, int Mode);

  // After a successful CalcPrincComp: component Comp of the unit vector of
  // principal axis Axis (both 1-based), axes ranked by decreasing variance.
  // The first non-zero component of each axis is positive. 0 out of range.
  double GetEigenResult(int Axis, int Comp) const;
  // Variance along principal axis Axis (1-based); 0 out of range.
  double GetEigenValue(int Axis) const;

private:
  int FCols = 0;
  int FRows = 0;
  std::vector<double> FData;          // column-major
  int FNumVars = 0;                   // variables of the last analysis
  std::vector<double> FEigenVectors;  // axis-major: axis * FNumVars + comp
  std::vector<double> FEigenValues;
};

}  // namespace vyl
