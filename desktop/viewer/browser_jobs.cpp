// Work in the background: the record index, the names pass, searches and
// the layout hill climb. A timer looks at them while any runs, takes over
// what they have found and shows how far the foremost one is.
#include "browser_window.h"

#include "../browser/record_text.h"

#include <vector>

namespace vylview {

namespace {

constexpr guint kTickMs = 40;  // a little more than two frames

}  // namespace

void TBrowserWindow::EnsureTicking() {
  // At most one timer runs: FTicker holds its source id, and Tick clears it when the timer removes
  // itself.
  if (FTicker) return;
  FTicker = g_timeout_add(
      kTickMs,
      +[](gpointer Self) -> gboolean {
        // Returning G_SOURCE_REMOVE makes GLib drop the timer.
        return static_cast<TBrowserWindow*>(Self)->Tick() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      this);
}

bool TBrowserWindow::Tick() {
  // The index is handled first, because IndexEnded resets the scan and starts the names pass that
  // the following steps look at.
  if (FSource.PollIndex()) IndexEnded();
  RefreshRowNames();
  TakeFoundRecords();
  if (FScan.TakeEnd()) ScanEnded();
  // The climb's layouts are taken as it goes. After its end the layout is taken once more, so the
  // final one is shown.
  FLayout.TakeLayout(*FView);
  if (FLayout.TakeEnd()) {
    FLayout.TakeLayout(*FView);
    SetStatus("layout optimized: " + RecordName(*FRecord));
  }
  UpdateProgress();
  // The timer stops once no job runs. Starting a job calls EnsureTicking again.
  if (FSource.Indexing() || FScan.Running() || FLayout.Running()) return true;
  FTicker = 0;
  return false;
}

void TBrowserWindow::IndexEnded() {
  if (!FSource.Indexed()) {
    SetStatus(FSource.IndexError() + "; records are read one after the other");
    return;
  }
  const int64_t Count = FSource.Count();
  ShowAllRecords(FRecords, Count);
  SelectCurrentRow();
  gtk_label_set_text(GTK_LABEL(FCountLabel), ("of " + std::to_string(Count)).c_str());
  // Reset sizes the scan for every record, and the names pass then starts at record 1.
  FScan.Reset(Count);
  // No row names have been shown yet for the new scan.
  FNamesShown = 0;
  FScan.StartNames(FSource.Path(), FSource.Index());
}

void TBrowserWindow::TakeFoundRecords() {
  if (!FQuery) return;
  std::vector<int64_t> Found;
  FScan.TakeMatches(Found);
  if (Found.empty()) return;
  // Whether the list was empty before this batch, that is, whether these are the first matches of
  // the search.
  const bool First = g_list_model_get_n_items(G_LIST_MODEL(FRecords)) == 0;
  AppendRecords(FRecords, Found);
  // The first record found replaces one that is not among them.
  if (First && PositionOf(FRecords, FCurrent) == G_MAXUINT) ShowRecord(Found.front());
  else SelectCurrentRow();
}

void TBrowserWindow::ScanEnded() {
  RefreshRowNames();
  // The status line is written only while a search is still shown. ClearSearch calls this after
  // dropping FQuery, so it only resumes the names.
  if (FQuery && FScan.HasQuery()) {
    const guint Found = g_list_model_get_n_items(G_LIST_MODEL(FRecords));
    const std::string Contain = std::to_string(Found) + (Found == 1 ? " record contains " : " records contain ") +
                                FQueryName;
    // For 3 matches in 500 records the status reads "3 records contain <query> (of 500)".
    SetStatus(FScan.Completed() ? Contain + " (of " + std::to_string(FScan.Count()) + ")"
                                : "search stopped after " + std::to_string(FScan.Searched()) + " records: " + Contain);
  }
  // A search learns names on its way; the names pass takes up the rest.
  if (FScan.HasQuery() && FSource.Indexed() && FScan.NamesKnown() < FScan.Count())
    FScan.StartNames(FSource.Path(), FSource.Index());
}

void TBrowserWindow::UpdateProgress() {
  std::string What;
  double Fraction = -1;
  // Only one job is shown, picked in this order: layout, search, indexing, names.
  if (FLayout.Running()) {
    What = "Optimizing the layout";
    Fraction = FLayout.Fraction();
  } else if (FScan.Searching()) {
    What = "Searching";
    Fraction = FScan.Fraction();
  } else if (FSource.Indexing()) {
    What = "Indexing";
    Fraction = FSource.IndexProgress();
  } else if (FScan.Running()) {
    What = "Reading names";
    Fraction = FScan.Fraction();
  }
  gtk_widget_set_visible(FProgressBox, !What.empty());
  if (What.empty()) return;
  gtk_label_set_text(GTK_LABEL(FProgressLabel), What.c_str());
  // A negative fraction means the progress is unknown, so the bar pulses without a text.
  if (Fraction < 0) {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(FProgressBar));
  } else {
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(FProgressBar), Fraction);
    // The cast truncates: a fraction of 0.456 shows as "45%".
    gtk_progress_bar_set_text(GTK_PROGRESS_BAR(FProgressBar),
                              (std::to_string(static_cast<int>(Fraction * 100)) + "%").c_str());
  }
  gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(FProgressBar), Fraction >= 0);
}

void TBrowserWindow::StartSearch(std::unique_ptr<vyl::TCTab> Query, const std::string& QueryName) {
  // A search reads records through the index, so it cannot start before the index is built.
  if (!FSource.Indexed()) {
    SetStatus("searching needs the record index: open a file and wait until it is built");
    return;
  }
  FQuery = std::move(Query);
  FQueryName = QueryName;
  // The list is emptied here and fills with matches as TakeFoundRecords takes them.
  ShowRecords(FRecords, {});
  FScan.StartSearch(FSource.Path(), FSource.Index(), *FQuery, FCompareBonds);
  FView->SetMatched({});
  MarkMatches();
  SetStatus("searching for " + FQueryName + " (Escape stops it)");
  EnsureTicking();
}

void TBrowserWindow::ClearSearch() {
  if (!FQuery) return;
  const bool Searching = FScan.Searching();
  FScan.Stop();
  FQuery.reset();
  FView->SetMatched({});
  // Before the index is ready Count is -1, so the list is shown empty.
  ShowAllRecords(FRecords, FSource.Count() > 0 ? FSource.Count() : 0);
  SelectCurrentRow();
  // A search stopped here ends as if it had ended by itself, so the names pass still takes up the
  // names the search did not reach.
  if (Searching) ScanEnded();
  EnsureTicking();
  SetStatus("all records");
}

void TBrowserWindow::StartLayout() {
  // A layout needs a shown record with at least two atoms.
  if (!FRecord || FView->Structure.NAtoms() < 2) return;
  // The structure is kept so that StopJob can put it back.
  FBeforeLayout.CopyFrom(FView->Structure);
  FLayout.Start(FView->Structure, IdealBondLength(FView->Structure));
  SetStatus("optimizing the layout of " + RecordName(*FRecord) + " (Escape stops it)");
  EnsureTicking();
}

// Stops the work the progress bar shows. A stopped climb puts the layout
// back as it was; a stopped search keeps what it found.
void TBrowserWindow::StopJob() {
  if (FLayout.Running()) {
    FLayout.Stop();
    FView->Structure.CopyFrom(FBeforeLayout);
    SetStatus("layout optimization stopped");
  } else if (FScan.Searching()) {
    FScan.Stop();
    // Matches found before the stop are taken before ScanEnded counts them in the status.
    TakeFoundRecords();
    ScanEnded();
  } else if (FSource.Indexing()) {
    FSource.StopIndexing();
    SetStatus(FSource.IndexError() + "; records are read one after the other");
  } else if (FScan.Running()) {
    FScan.Stop();
    SetStatus("reading names stopped");
  }
  UpdateProgress();
}

}  // namespace vylview
