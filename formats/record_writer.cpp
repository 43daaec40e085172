// Writing whole records back as molfiles and SD records.
#include "Vyl_coords2d.h"
#include "Vyl_records.h"
#include "Vyl_smiles.h"
#include "mdl_writer.h"
#include "record_parse.h"
#include "text_out.h"

#include <cmath>

namespace vyl {

namespace {

constexpr double kTypicalBond = 1.5;  // angstrom

std::tm LocalTimeNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local;
}

// The coordinates of the 2-D generator, z 0.
std::vector<std::array<double, 3>> Generated2DCoords(const TCTab& Tab) {
  TCoords2D Flat;
  Compute2DCoords(Tab, Flat);
  std::vector<std::array<double, 3>> Coords(static_cast<size_t>(Tab.NAtoms()));
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    Coords[static_cast<size_t>(i - 1)] = {Flat[static_cast<size_t>(i)].x, Flat[static_cast<size_t>(i)].y, 0.0};
  return Coords;
}

// The table's coordinates scaled so that its mean bond length in the
// drawing plane is a typical bond; the table keeps drawing units, which no
// other program knows. A table without coordinates gets clean 2-D ones.
std::vector<std::array<double, 3>> AngstromCoords(const TCTab& Tab) {
  if (!Tab.GetCoordsPresent()) return Generated2DCoords(Tab);
  double MinX, MinY, MaxX, MaxY, CX, CY;
  const double Bond = Tab.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY);
  const double Factor = Tab.CoordUnits() == cuUnknown && Bond > 0 && std::isfinite(Bond) ? kTypicalBond / Bond : 1.0;
  std::vector<std::array<double, 3>> Coords(static_cast<size_t>(Tab.NAtoms()));
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    for (int d = 1; d <= 3; ++d) Coords[static_cast<size_t>(i - 1)][static_cast<size_t>(d - 1)] = Tab.GetCoords(i, d) * Factor;
  return Coords;
}

void PutRecordMolfile(textout::TextSink& Out, const TRecord& Rec, const std::tm& Time) {
  const bool Own = Rec.Coords.size() == static_cast<size_t>(Rec.Table.NAtoms());
  const std::vector<std::array<double, 3>> Scaled = Own ? std::vector<std::array<double, 3>>() : AngstromCoords(Rec.Table);
  mdl::CTabExtras Extras;
  Extras.Coords = Own ? &Rec.Coords : &Scaled;
  Extras.Chiral = Rec.Chiral;
  Extras.Radicals = &Rec.Radicals;
  if (Own && (Rec.Dimension == "2D" || Rec.Dimension == "3D")) Extras.Dimension = Rec.Dimension;
  mdl::PutMolfile(Out, Rec.Table, "", "vylchem", 0, Rec.Comment, Time, Extras);
}

}  // namespace

std::string RecordToMolfile(const TRecord& Rec, const std::tm& Time) {
  std::string Text;
  {
    textout::TextSink Out(Text);
    PutRecordMolfile(Out, Rec, Time);
  }
  return Text;
}

std::string RecordToMolfile(const TRecord& Rec) { return RecordToMolfile(Rec, LocalTimeNow()); }

std::string RecordToSDRecord(const TRecord& Rec, const std::tm& Time) {
  std::string Text;
  {
    textout::TextSink Out(Text);
    PutRecordMolfile(Out, Rec, Time);
    bool HasCAS = false;
    for (const TDataItem& Item : Rec.Items) {
      HasCAS = HasCAS || records::IsCASItem(Item);
      if (Item.Header.empty()) {
        Out.Put("> <");
        Out.Put(Item.Name);
        Out.Put(">");
      } else {
        Out.Put(Item.Header);
      }
      Out.Put('\n');
      if (!Item.Value.empty()) {
        Out.Put(Item.Value);
        Out.Put('\n');
      }
      Out.Put('\n');
    }
    if (!HasCAS && Rec.Table.BinCASNr() != 0) {
      Out.Put("> <CAS_RN>\n");
      Out.Put(Rec.Table.CASNr());
      Out.Put("\n\n");
    }
    Out.Put("$$$$\n");
  }
  return Text;
}

std::string RecordToSDRecord(const TRecord& Rec) { return RecordToSDRecord(Rec, LocalTimeNow()); }

std::string RecordToSmilesLine(const TRecord& Rec) {
  std::string Line = WriteSmiles(Rec.Table);
  std::string Name = Rec.Table.StrucName();
  for (char& c : Name)
    if (c == '\r' || c == '\n') c = ' ';
  if (!Name.empty()) Line += ' ' + Name;
  return Line + '\n';
}

void Give2DCoords(TRecord& Rec) {
  Rec.Coords = Generated2DCoords(Rec.Table);
  Rec.Dimension = "2D";
  Set2DCoords(Rec.Table);
}

}  // namespace vyl
