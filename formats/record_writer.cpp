// Writing whole records back as molfiles and SD records.
#include "Vyl_coords2d.h"
#include "Vyl_records.h"
#include "Vyl_smiles.h"
#include "mdl_writer.h"
#include "record_coords.h"
#include "record_parse.h"
#include "text_out.h"

namespace vyl {

namespace {

// localtime_r fills Local with the local time of now, which stamps the molfile header.
std::tm LocalTimeNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local;
}

// A record with its own coordinates writes them and keeps its Dimension when that is "2D" or "3D".
// Otherwise coordinates come from the table and no dimension is given. Scaled must live until
// PutMolfile returns, since Extras points at it.
void PutRecordMolfile(textout::TextSink& Out, const TRecord& Rec, const std::tm& Time) {
  const bool Own = records::HasOwnCoords(Rec);
  const std::vector<std::array<double, 3>> Scaled = Own ? std::vector<std::array<double, 3>>() : records::TableFileCoords(Rec.Table);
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

// An item with an empty Header is written as "> <Name>". An empty value writes no value line, only
// the blank line that ends the item. A CAS_RN item is added from the table only when no item holds
// a CAS number and BinCASNr is nonzero.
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

// Line breaks in the name become blanks, so the record stays on one line and its name still
// follows the first blank after the SMILES.
std::string RecordToSmilesLine(const TRecord& Rec) {
  std::string Line = WriteSmiles(Rec.Table);
  std::string Name = Rec.Table.StrucName();
  for (char& c : Name)
    if (c == '\r' || c == '\n') c = ' ';
  if (!Name.empty()) Line += ' ' + Name;
  return Line + '\n';
}

// Replaces the record's coordinates with generated ones marked "2D", and gives the table 2D
// coordinates as well.
void Give2DCoords(TRecord& Rec) {
  Rec.Coords = records::Generated2DCoords(Rec.Table);
  Rec.Dimension = "2D";
  Set2DCoords(Rec.Table);
}

}  // namespace vyl
