// Opening files and showing their records.
#include "browser_window.h"

#include "../browser/record_display.h"
#include "../browser/record_text.h"

#include <utility>

namespace vylview {

void TBrowserWindow::OpenFile(const std::string& Path, int64_t Number) {
  // Background work on the previous file stops before anything else. The names counter goes back
  // to 0 so that RefreshRowNames starts over with the new file's rows.
  FLayout.Stop();
  FScan.Reset(0);
  FNamesShown = 0;
  // With no query, MarkMatches returns at once, so results of an earlier search are no longer
  // marked.
  FQuery.reset();
  FSource.Close();
  ShowAllRecords(FRecords, 0);
  gtk_label_set_text(GTK_LABEL(FCountLabel), "");
  auto First = std::make_unique<vyl::TRecord>();
  std::string Error;
  // Opening reads the first record too. If it fails, ShowFileError clears the window and no
  // ticking starts.
  if (!FSource.Open(Path, *First, Error)) {
    ShowFileError(Error);
    return;
  }
  Display(std::move(First));
  EnsureTicking();
  // Record 1 is already on show after Open, so only another number needs a second read. If that
  // read fails, ShowRecord keeps record 1 and puts the error in the status bar.
  if (Number != 1) ShowRecord(Number);
}

// FCurrent becomes 0, which makes StepRecord do nothing until a record is shown again.
void TBrowserWindow::ShowFileError(const std::string& Message) {
  FRecord.reset();
  FCurrent = 0;
  FView->ClearMarks();
  FView->Structure.Clear();
  FFormula->Clear();
  gtk_label_set_text(GTK_LABEL(FNameLabel), Message.c_str());
  gtk_widget_add_css_class(FNameLabel, "error");
  gtk_label_set_text(GTK_LABEL(FSummaryLabel), "");
  gtk_label_set_text(GTK_LABEL(FItemsLabel), "");
  gtk_editable_set_text(GTK_EDITABLE(FRecordEntry), "");
  SetTitle();
  SetStatus(Message);
}

void TBrowserWindow::ShowRecord(int64_t Number) {
  if (!FSource.IsOpen()) return;
  auto Rec = std::make_unique<vyl::TRecord>();
  std::string Error;
  // A failed read leaves the record on show as it was and only reports the error.
  if (!FSource.Read(Number, *Rec, Error)) {
    SetStatus(Error);
    return;
  }
  Display(std::move(Rec));
}

void TBrowserWindow::Display(std::unique_ptr<vyl::TRecord> Rec) {
  // Any layout climb is stopped before FRecord is replaced.
  FLayout.Stop();
  FRecord = std::move(Rec);
  FCurrent = FRecord->Number;
  const vyl::TRecord& R = *FRecord;

  // This comes first because the summary below reads the formula's exact weight and
  // FRings.NrOfRings, which this call fills.
  ShowInControls(*FRecord, *FView, *FFormula, FRings);

  if (R.Ok) {
    gtk_widget_remove_css_class(FNameLabel, "error");
    gtk_label_set_text(GTK_LABEL(FNameLabel), RecordName(R).c_str());
    gtk_label_set_text(GTK_LABEL(FSummaryLabel), SummaryText(R.Table, FFormula->ExactMolWgt(), FRings.NrOfRings).c_str());
  } else {
    // The rest of the window stays usable: the message stands where the name would.
    gtk_widget_add_css_class(FNameLabel, "error");
    gtk_label_set_text(GTK_LABEL(FNameLabel), FSource.Describe(R).c_str());
    gtk_label_set_text(GTK_LABEL(FSummaryLabel), "");
  }
  gtk_label_set_text(GTK_LABEL(FItemsLabel), DataItemsText(R).c_str());
  gtk_editable_set_text(GTK_EDITABLE(FRecordEntry), std::to_string(FCurrent).c_str());
  SetTitle();
  MarkMatches();
  SelectCurrentRow();
  // With a count of 120, the status reads "record 5 of 120: " and the name. A count of 0 or less
  // leaves out the " of" part.
  const int64_t Count = FSource.Count();
  SetStatus(R.Ok ? "record " + std::to_string(FCurrent) + (Count > 0 ? " of " + std::to_string(Count) : "") + ": " +
                       RecordName(R)
                 : FSource.Describe(R));
}

void TBrowserWindow::StepRecord(int Direction) {
  if (!FSource.IsOpen() || FCurrent == 0) return;
  int64_t Target = FCurrent + Direction;
  if (!ShowsAllRecords(FRecords)) {
    // Through the records the search found: the row after or before the
    // one of the record on show, or where it would stand.
    const guint Row = FirstRowFrom(FRecords, FCurrent);
    const bool OnRow = RecordAt(FRecords, Row) == FCurrent;
    // Example: the rows hold records 3, 8 and 15, and record 10 is on show. Row is then the row of
    // 15 and OnRow is false, so next shows 15 and previous shows 8. With 8 on show, OnRow is true
    // and next goes to 15.
    if (Direction > 0) Target = RecordAt(FRecords, OnRow ? Row + 1 : Row);
    else Target = Row == 0 ? 0 : RecordAt(FRecords, Row - 1);
    if (Target == 0) return;
  }
  // A negative count passes on to ShowRecord, whose read decides. A count of 0 or more stops a
  // step past the end with a message.
  if (Target < 1) return;
  const int64_t Count = FSource.Count();
  if (Count >= 0 && Target > Count) {
    SetStatus("record " + std::to_string(FCurrent) + " is the last one");
    return;
  }
  ShowRecord(Target);
}

void TBrowserWindow::SelectCurrentRow() {
  const guint Row = PositionOf(FRecords, FCurrent);
  // The flag keeps the notify::selected handler from calling ShowRecord back. G_MAXUINT means the
  // record is not listed, so the selection is cleared.
  FSyncingSelection = true;
  gtk_single_selection_set_selected(FSelection, Row == G_MAXUINT ? GTK_INVALID_LIST_POSITION : Row);
  FSyncingSelection = false;
  if (Row != G_MAXUINT) gtk_widget_activate_action(FListView, "list.scroll-to-item", "u", Row);
}

void TBrowserWindow::MarkMatches() {
  if (!FQuery || !FRecord || !FRecord->Ok) return;
  vyl::AtFlagType Flags{};
  if (!FRecord->Table.SearchSubStruc(*FQuery, Flags, FCompareBonds, false)) return;
  std::vector<int32_t> Atoms;
  // Atoms are taken from index 1 to NAtoms, so index 0 of Flags is never read.
  for (int32_t i = 1; i <= FRecord->Table.NAtoms(); ++i)
    if (Flags[static_cast<size_t>(i)]) Atoms.push_back(i);
  FView->SetMatched(std::move(Atoms));
}

void TBrowserWindow::Hover(int32_t Closest, double Dist, vyl::TShiftState Shift, double X, double Y) {
  if (!FRecord) return;
  THover H = HoverAt(*FView, *FRecord, FRings, Closest, Dist, Shift, X, Y);
  // Changed is taken before SetHovered replaces the set, so the status bar is rewritten only when
  // the hovered atoms differ. Empty hover text falls back to the record name.
  const bool Changed = H.Atoms != FView->Hovered();
  FView->SetHovered(std::move(H.Atoms));
  if (Changed) SetStatus(H.Text.empty() ? RecordName(*FRecord) : H.Text);
}

void TBrowserWindow::LeaveView() {
  if (FView->Hovered().empty()) return;
  FView->SetHovered({});
  if (FRecord) SetStatus(RecordName(*FRecord));
}

std::string TBrowserWindow::RowText(int64_t Number) const {
  std::string Text = std::to_string(Number);
  // Record 42 with a known name gives "42", two spaces and the name. Without a name it gives just
  // "42".
  if (const std::string* Name = FScan.Name(Number); Name && !Name->empty()) Text += "  " + *Name;
  return Text;
}

void TBrowserWindow::RefreshRowNames() {
  const int64_t Known = FScan.NamesKnown();
  if (Known == FNamesShown) return;
  for (GtkListItem* Item : FBoundRows) {
    const int64_t N = RecordOfItem(gtk_list_item_get_item(Item));
    // Rows bound later took their text at bind time, so only rows numbered above FNamesShown and
    // at most Known are relabelled. Example: with 100 shown and 250 known, a row for 180 changes
    // and a row for 50 does not.
    if (N > FNamesShown && N <= Known)
      gtk_label_set_text(GTK_LABEL(gtk_list_item_get_child(Item)), RowText(N).c_str());
  }
  FNamesShown = Known;
}

}  // namespace vylview
